#pragma once
// Named questions a script may ask the running game ("probes"): each turns an argument (an
// object path, a field name, or nothing) into a text value. The driver compares the values.
//
//   DriverProbes::Get().Register("race.speed", [](const std::string&) {
//       return ProbeReading::Value(std::to_string(SpeedNow()));
//   });
//
// A script then says `check race.speed >= 3`. The built-in probes (builtin_probes.h) join when
// a script starts; other parts of the game register theirs whenever they like.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace flipline::driver {

struct ProbeReading {
    bool ok = true;
    std::string value;  // the answer, or why there is none
    std::string note;   // optional: why the value is what it is, for failure messages

    static ProbeReading Value(std::string v, std::string note = {}) {
        return {true, std::move(v), std::move(note)};
    }
    static ProbeReading Error(std::string why) { return {false, std::move(why), {}}; }
};

using Probe = std::function<ProbeReading(const std::string& argument)>;

class DriverProbes {
  public:
    // This run's probes.
    static DriverProbes& Get();

    // A later probe of the same name replaces the earlier one.
    void Register(const std::string& name, Probe probe);
    void Unregister(const std::string& name);
    bool Has(const std::string& name) const;
    // An unknown name is an error reading that lists the known ones.
    ProbeReading Read(const std::string& name, const std::string& argument) const;
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, Probe> probes_;
};

}  // namespace flipline::driver
