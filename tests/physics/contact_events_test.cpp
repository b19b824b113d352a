/*
 * Checks the enter, stay and exit messages that 2D physics sends to components, for solid contacts
 * and for triggers. The event tests build a small scene, attach a Listener to the objects of
 * interest, advance the simulation with Steps and then compare the listener's log. The Listener
 * can also destroy or disable the other side from inside an enter callback, which tests changes
 * made while messages are being delivered. Other tests cover layer filters, ignored pairs and the
 * touch queries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collision2d.h"
#include "physics_fixture.h"

using namespace engine;
using physics_testing::PhysicsTest;

namespace {

// Counts what one object hears, per other object's name.
class Listener : public Behaviour, public ICollisionHandler2D, public ITriggerHandler2D {
  public:
    // Entries read "kind:name" in order of arrival, so tests can check the first and last message
    // as well as the counts.
    std::vector<std::string> log;
    // Kept by value so that a test can examine the contact after the callback has returned. Each
    // new enter overwrites it.
    Collision2D lastEnter;
    bool destroyOtherOnEnter = false;
    bool disableOtherOnEnter = false;

    // The collider field is the other party, which is why its name is logged; otherCollider is the
    // listener's own.
    void OnCollisionEnter2D(const Collision2D& c) override {
        log.push_back("enter:" + c.collider->name());
        lastEnter = c;
        // Comes after the logging because disabling a collider can send its exit at once, and that
        // must not be logged ahead of the enter.
        Act(c.collider);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        log.push_back("stay:" + c.collider->name());
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        log.push_back("exit:" + c.collider->name());
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        log.push_back("tenter:" + other.name());
        Act(&other);
    }
    void OnTriggerStay2D(Collider2D& other) override { log.push_back("tstay:" + other.name()); }
    void OnTriggerExit2D(Collider2D& other) override { log.push_back("texit:" + other.name()); }

    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

  private:
    // Does nothing unless a test sets a flag. Destroying takes the other's whole object, while
    // disabling switches off only the collider that was touched.
    void Act(Collider2D* other) {
        if (destroyOtherOnEnter) Object::Destroy(other->gameObject());
        if (disableOtherOnEnter) other->setEnabled(false);
    }
};

class ContactEventsTest : public PhysicsTest {};

TEST_F(ContactEventsTest, ABallLandingAndLeavingGetsOneEnterAStayPerStepAndOneExit) {
    BoxCollider2D* ground = MakeGround();
    auto* groundEar = ground->gameObject()->AddComponent<Listener>();
    Rigidbody2D* ball = MakeBall({0.0f, 2.0f}, 0.5f);
    // A sleeping body gets no stay messages, so sleep is ruled out to make the count below exact.
    ball->setSleepMode(RigidbodySleepMode2D::NeverSleep);
    auto* ear = ball->gameObject()->AddComponent<Listener>();
    int landedAt = -1;
    for (int step = 0; step < 120; ++step) {
        Steps(1);
        // Remembers the first step that left anything in the log, which is the step of the enter.
        if (landedAt < 0 && !ear->log.empty()) landedAt = step;
    }
    ASSERT_EQ(ear->Count("enter:Ground"), 1);
    int stays = ear->Count("stay:Ground");
    // If the ball lands at step index 35, steps 36 to 119 follow, which is 84 stays: 120 - 1 - 35.
    EXPECT_EQ(stays, 120 - 1 - landedAt);  // one each step after the enter
    EXPECT_GT(stays, 60);
    EXPECT_EQ(ear->log.front(), "enter:Ground");
    // The ground hears the same from its side.
    EXPECT_EQ(groundEar->Count("enter:Ball"), 1);
    EXPECT_EQ(groundEar->Count("stay:Ball"), stays);

    // Contact details: the ball's normal points from the ground up to the ball.
    const Collision2D& hit = ear->lastEnter;
    EXPECT_EQ(hit.otherCollider, ball->GetComponent<Collider2D>());
    // Null because the ground has a collider but no rigidbody.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(hit.relativeVelocity.y, 3.0f);  // the ground comes up at the ball

    ball->AddForce({0.0f, 8.0f}, ForceMode2D::Impulse);
    Steps(10);
    EXPECT_EQ(ear->Count("exit:Ground"), 1);
    EXPECT_EQ(ear->log.back(), "exit:Ground");
    size_t heard = ear->log.size();
    Steps(5);  // still in the air
    EXPECT_EQ(ear->log.size(), heard);
}

TEST_F(ContactEventsTest, ASleepingBodyStaysTouchingWithoutStayEvents) {
    MakeGround();
    Rigidbody2D* box = MakeBox({0.0f, 0.5f}, {1.0f, 1.0f}, "Crate");
    auto* ear = box->gameObject()->AddComponent<Listener>();
    // Long enough for the resting crate to fall asleep, which the next line requires before the
    // silence is tested.
    Steps(240);
    ASSERT_TRUE(box->IsSleeping());
    size_t heard = ear->log.size();
    Steps(30);
    EXPECT_EQ(ear->log.size(), heard);
    EXPECT_TRUE(box->IsTouchingLayers(LayerMask::GetMask({"Ground"})));
    // Woken, it reports again, with no second enter.
    box->WakeUp();
    Steps(1);
    EXPECT_EQ(ear->log.back(), "stay:Ground");
    // Sleeping does not count as leaving, so waking continues the same contact, with no exit and
    // no new enter.
    EXPECT_EQ(ear->Count("enter:Ground"), 1);
    EXPECT_EQ(ear->Count("exit:Ground"), 0);
}

TEST_F(ContactEventsTest, TriggersReportOverlapsToBothSidesAndDoNotPush) {
    Physics2D::setGravity({0.0f, 0.0f});
    auto* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider2D>();
    // The zone reaches from -1 to 1, so a ball of radius 0.25 overlaps it while its centre is
    // between -1.25 and 1.25. At speed 6 that takes about 0.4 s, enough for more than ten stays.
    box->setSize({2.0f, 2.0f});
    box->setIsTrigger(true);
    auto* zoneEar = zone->AddComponent<Listener>();
    Rigidbody2D* ball = MakeBall({-3.0f, 0.0f}, 0.25f);
    auto* ballEar = ball->gameObject()->AddComponent<Listener>();
    ball->setVelocity({6.0f, 0.0f});
    Steps(90);  // passes straight through
    EXPECT_GT(ball->position().x, 3.0f);
    EXPECT_NEAR(ball->velocity().x, 6.0f, 1e-4f);
    // Pairs each listener with the name it should hear. The plain enter count must be zero because
    // a trigger overlap is not reported as a collision.
    for (auto [ear, other] : {std::pair{zoneEar, "Ball"}, std::pair{ballEar, "Zone"}}) {
        EXPECT_EQ(ear->Count(std::string("tenter:") + other), 1);
        EXPECT_EQ(ear->Count(std::string("texit:") + other), 1);
        EXPECT_GT(ear->Count(std::string("tstay:") + other), 10);
        EXPECT_EQ(ear->Count(std::string("enter:") + other), 0);
    }
}

TEST_F(ContactEventsTest, AHandlerThatDestroysTheOtherObjectGetsOneEnterAndOneExit) {
    Physics2D::setGravity({0.0f, 0.0f});
    auto* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->setIsTrigger(true);
    auto* ear = zone->AddComponent<Listener>();
    ear->destroyOtherOnEnter = true;
    Rigidbody2D* coin = MakeBall({0.0f, 0.0f}, 0.2f, "Coin");
    auto* coinEar = coin->gameObject()->AddComponent<Listener>();
    // Turns false once the body is destroyed, whereas the plain coin pointer must not be used
    // after that.
    Ref<Rigidbody2D> coinRef(coin);
    Steps(5);
    EXPECT_FALSE(coinRef);
    // The full log is compared, so a stay between the two messages or a repeated exit in the later
    // steps would fail.
    EXPECT_EQ(ear->log, (std::vector<std::string>{"tenter:Coin", "texit:Coin"}));
    (void)coinEar;  // freed with the coin; it must not have been called after destruction
}

TEST_F(ContactEventsTest,
       DisablingACollidersWhileTouchingSendsTheExitAtOnceAndEnablingEntersAgain) {
    MakeGround();
    Rigidbody2D* box = MakeBox({0.0f, 0.5f}, {1.0f, 1.0f}, "Crate");
    auto* ear = box->gameObject()->AddComponent<Listener>();
    Steps(5);
    ASSERT_EQ(ear->Count("enter:Ground"), 1);
    auto* groundBox = GameObject::Find("Ground")->GetComponent<BoxCollider2D>();
    // No step runs before the next check, so the exit has to come from the call itself. The step
    // after it shows that the exit is not sent twice.
    groundBox->setEnabled(false);
    EXPECT_EQ(ear->log.back(), "exit:Ground");
    Steps(1);
    EXPECT_EQ(ear->Count("exit:Ground"), 1);
    // The crate was without support for a step, so it is put back at resting height with no speed
    // before the ground returns.
    box->setPosition({0.0f, 0.5f});
    box->setVelocity({});
    groundBox->setEnabled(true);
    Steps(3);
    EXPECT_EQ(ear->Count("enter:Ground"), 2);
}

TEST_F(ContactEventsTest, AHandlerDisablingTheOtherColliderDuringDeliveryIsSafe) {
    MakeGround();
    auto* ear = GameObject::Find("Ground")->AddComponent<Listener>();
    ear->disableOtherOnEnter = true;
    std::vector<Rigidbody2D*> boxes;
    // Each box starts 0.01 deep in the ground, so contact is made right away. They are 1 wide and
    // 2 apart, so they do not touch one another.
    for (int i = 0; i < 4; ++i)
        boxes.push_back(MakeBox({i * 2.0f, 0.49f}, {1.0f, 1.0f}, "Crate"));
    Steps(3);
    // Each enter disables one crate's collider while messages for the others may still be due. All
    // four must still arrive, each with its exit and without a stay.
    EXPECT_EQ(ear->Count("enter:Crate"), 4);
    EXPECT_EQ(ear->Count("exit:Crate"), 4);
    EXPECT_EQ(ear->Count("stay:Crate"), 0);
}

TEST_F(ContactEventsTest, EventsForAChildColliderAlsoReachTheBodysObject) {
    MakeGround();
    auto* root = GameObject::Create("Car");
    root->transform()->setPosition({0.0f, 1.0f, 0.0f});
    // The body is on the root and the only collider is on the child wheel. The wheel starts at
    // height 0.5 with radius 0.3, so it drops 0.2 before touching.
    root->AddComponent<Rigidbody2D>();
    auto* rootEar = root->AddComponent<Listener>();
    auto* wheel = GameObject::Create("Wheel", root->transform());
    wheel->transform()->setLocalPosition({0.0f, -0.5f, 0.0f});
    wheel->AddComponent<CircleCollider2D>()->setRadius(0.3f);
    auto* wheelEar = wheel->AddComponent<Listener>();
    Steps(60);
    EXPECT_EQ(rootEar->Count("enter:Ground"), 1);
    EXPECT_EQ(wheelEar->Count("enter:Ground"), 1);
}

TEST_F(ContactEventsTest, LayersAndIgnoredPairsKeepCollidersApart) {
    MakeGround();
    int ghost = 8;
    LayerMask::SetLayerName(ghost, "Ghost");
    EXPECT_EQ(LayerMask::NameToLayer("Ghost"), ghost);
    Physics2D::IgnoreLayerCollision(ghost, LayerMask::kGround);
    // Asked with the layers in the opposite order from the call above, since the rule holds both
    // ways.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(LayerMask::kGround, ghost));

    Rigidbody2D* phantom = MakeBox({0.0f, 2.0f}, {1.0f, 1.0f}, "Phantom");
    phantom->gameObject()->setLayer(ghost);
    Rigidbody2D* solid = MakeBox({3.0f, 2.0f}, {1.0f, 1.0f}, "Solid");
    Rigidbody2D* loner = MakeBox({6.0f, 2.0f}, {1.0f, 1.0f}, "Loner");
    // Ignores just this pair of colliders. The loner stays on its normal layer, so its fall shows
    // that the pair rule works without the layer rule.
    Physics2D::IgnoreCollision(loner->GetComponent<Collider2D>(),
                               GameObject::Find("Ground")->GetComponent<Collider2D>());
    Steps(60);
    EXPECT_LT(phantom->position().y, -2.0f);
    EXPECT_LT(loner->position().y, -2.0f);
    // A box 1 high rests with its centre at 0.5, which shows that the ground still holds whatever
    // is not ignored.
    EXPECT_NEAR(solid->position().y, 0.5f, 0.02f);
    EXPECT_TRUE(solid->IsTouchingLayers(LayerMask::GetMask({"Ground"})));
    EXPECT_FALSE(solid->IsTouchingLayers(LayerMask::GetMask({"Player"})));

    // A layer change takes effect at the next step: the solid box now drops too.
    solid->gameObject()->setLayer(ghost);
    Steps(60);
    EXPECT_LT(solid->position().y, -2.0f);
}

TEST_F(ContactEventsTest, IsTouchingAnswersForBodiesAndColliders) {
    BoxCollider2D* ground = MakeGround();
    Rigidbody2D* box = MakeBox({0.0f, 0.5f});
    Rigidbody2D* far = MakeBox({10.0f, 5.0f});
    // A kinematic body is not pulled by gravity, so it stays in the air away from the ground.
    far->setBodyType(RigidbodyType2D::Kinematic);
    Steps(2);
    auto* boxCollider = box->GetComponent<Collider2D>();
    EXPECT_TRUE(box->IsTouching(ground));
    EXPECT_TRUE(boxCollider->IsTouching(ground));
    EXPECT_TRUE(ground->IsTouching(boxCollider));
    EXPECT_FALSE(far->IsTouching(ground));
    EXPECT_FALSE(far->GetComponent<Collider2D>()->IsTouchingLayers());
}

}  // namespace

namespace {

// Handlers are found once per collider and kept: one added, switched off, on again or removed
// while the pair touches is heard from (or not) at the very next step.
TEST_F(ContactEventsTest, KeptHandlersFollowComponentsAddedSwitchedAndRemovedWhileTouching) {
    MakeGround();
    // The ball starts 0.1 above the ground and settles on it within the twenty steps below.
    Rigidbody2D* ball = MakeBall({0.0f, 0.6f}, 0.5f);
    ball->setSleepMode(RigidbodySleepMode2D::NeverSleep);
    auto* first = ball->gameObject()->AddComponent<Listener>();
    Steps(20);
    ASSERT_EQ(first->Count("enter:Ground"), 1);

    auto* late = ball->gameObject()->AddComponent<Listener>();
    Steps(1);
    // A handler added during a contact joins it midway: it hears a stay but no enter, since the
    // pair was already touching.
    EXPECT_EQ(late->log, std::vector<std::string>{"stay:Ground"});

    late->setEnabled(false);
    // Three silent steps: switching off the handler sends it no exit, and the log keeps its single
    // entry.
    Steps(3);
    EXPECT_EQ(late->log.size(), 1u);
    late->setEnabled(true);
    Steps(1);
    EXPECT_EQ(late->Count("stay:Ground"), 2);

    // A removed handler leaves the kept list; the other one goes on hearing every step.
    EXPECT_GE(first->Count("stay:Ground"), 15);
    // The pointer to the removed handler is not used after this. The other handler had 2 stays and
    // gains one in each of the two steps, which makes 4.
    Object::Destroy(first);
    Steps(2);
    EXPECT_EQ(late->Count("stay:Ground"), 4);
}

}  // namespace
