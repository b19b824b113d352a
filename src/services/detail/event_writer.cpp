/*
 * Queues events in memory and writes them to a rotating file from a background thread. Push
 * numbers each event under the mutex and starts the thread on demand; Loop takes the whole queue
 * at once and writes it unlocked, so pushing threads do not wait for the disk. Flush waits until
 * the written number reaches the last one given out. Stop drains the queue and joins the thread,
 * and a later Push starts another.
 */
#include "services/detail/event_writer.h"

#include <pthread.h>

#include "engine/log.h"
#include "services/detail/rotating_file.h"
#include "services/event_format.h"

namespace services::detail {

EventWriter::EventWriter(EventWriterOptions options)
    : options_(std::move(options)), log_(engine::Debug::CurrentLogger()) {}

EventWriter::~EventWriter() {
    Stop();
}

void EventWriter::StartLocked() {
    thread_ = std::thread([this] {
        engine::Debug::BindThreadLogger(log_);
        Loop();
    });
}

bool EventWriter::Push(std::string name, std::vector<EventParameter> params) {
    std::unique_lock lock(mutex_);
    // Counts only what still waits, not the batch being written. A dropped event gets no number,
    // so drops leave no gap in the sequence.
    if (queue_.size() >= options_.capacity) {
        bool first = !warnedFull_;
        warnedFull_ = true;
        lock.unlock();
        if (first)
            engine::Debug::LogWarning("[Analytics] event queue full (" +
                                      std::to_string(options_.capacity) + " waiting): dropped '" +
                                      name + "' and any more until the writer catches up");
        return false;
    }
    // Numbered and stamped under the lock, so file order, numbers and times agree.
    queue_.push_back(
        Pending{std::chrono::system_clock::now(), ++lastSeq_, std::move(name), std::move(params)});
    // During a Stop the draining thread (or Stop's own recheck) takes it.
    if (!thread_.joinable() && !stopping_) StartLocked();
    lock.unlock();
    work_.notify_one();
    return true;
}

void EventWriter::Flush() {
    std::unique_lock lock(mutex_);
    held_ = false;
    // Later pushes do not extend the wait: with 7 as the last number, it ends once writtenSeq_ is
    // 7 or more. If nothing was ever pushed, 0 >= 0 returns at once.
    const int64_t target = lastSeq_;
    work_.notify_one();
    written_.wait(lock, [&] { return writtenSeq_ >= target; });
}

void EventWriter::Stop() {
    std::lock_guard stopLock(stopMutex_);
    while (true) {
        std::thread finishing;
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) {
                if (queue_.empty()) return;
                StartLocked();
            }
            // Keeps Push from starting a second thread while thread_ is empty, so two threads
            // never write the file together.
            stopping_ = true;
            held_ = false;
            // Moved out so the join happens without mutex_, which Loop needs in order to finish.
            finishing = std::move(thread_);
        }
        work_.notify_one();
        finishing.join();
        std::lock_guard lock(mutex_);
        stopping_ = false;
        // An event pushed after the thread's last look at the queue is still there.
        if (queue_.empty()) return;
    }
}

void EventWriter::Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void EventWriter::Release() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    work_.notify_one();
}

void EventWriter::Loop() {
    pthread_setname_np(pthread_self(), "flipline-events");
    RotatingFile file(options_.path, options_.rotateBytes, options_.keepRotated);
    std::unique_lock lock(mutex_);
    while (true) {
        work_.wait(lock, [&] { return stopping_ || (!held_ && !queue_.empty()); });
        // An empty queue gets past the wait only when stopping; otherwise stopping_ still lets one
        // more batch through, even a held one.
        if (queue_.empty()) return;  // stopping with nothing left
        std::deque<Pending> batch;
        // Taking everything frees the full capacity for Push while this batch goes to disk.
        batch.swap(queue_);
        warnedFull_ = false;  // there is room again
        lock.unlock();

        const int64_t last = batch.back().seq;
        bool ok = true;
        for (const Pending& p : batch) {
            RecordedEvent event{FormatEventTime(p.time), options_.session, p.seq, p.name, p.params};
            if (!file.AppendLine(EncodeEventLine(event))) {
                ok = false;
                // The rest of the batch is given up: if 6 fails in a batch of 5 to 8, only 5 is
                // written.
                break;
            }
        }
        file.Flush();
        if (!ok && !warnedWrite_)
            engine::Debug::LogError("[Analytics] events lost: " + file.error());
        // One error per run of failing batches; a batch that succeeds arms the message again.
        warnedWrite_ = !ok;

        lock.lock();
        // Advances even after a failure, or Flush would wait forever for lost events. It follows
        // file.Flush(), so a waiter wakes only after the lines were flushed.
        writtenSeq_ = last;
        written_.notify_all();
    }
}

}  // namespace services::detail
