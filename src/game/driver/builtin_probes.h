#pragma once
// The probes every script has:
//   state       the main screen shown (a UIGameState name)
//   data FIELD  a field of the player data by its JSON path (softCurrency, bikeDatas.1.isOwner)
//   saved FIELD the same field in the save file on disk (what a kill now would leave)
//   text PATH   what a UI text shows, without colour tags (the object's own Text, or the one
//               Text below it)
//   visible PATH  "true" when the object is active, on screen and not faded out by a group
//   log         every log line written since the script started, one per line
//   log.errors  the error lines among them
//   event NAME  this session's analytics events of that name, one JSON object of parameters
//               per line
//   ads.showing, ads.closable, ads.ready WHAT, ads.count, ads.banner NAME, ads.log [EVENT],
//   ads.timescale, consent.status, consent.choice, consent.form
//               advertising and consent (ad_probes.cpp, docs/driver.md)
//   race.bike WHAT, garage.bike WHAT, garage.rider, garage.screen, garage.panel
//               the race bike and the showroom (garage_probes.cpp, docs/garage.md)
#include "game/driver/driver_probes.h"

namespace flipline::driver {

// All of the above. The log probes see the lines written from this call on.
void RegisterBuiltinProbes(DriverProbes& probes);

void RegisterStateProbe(DriverProbes& probes);
void RegisterDataProbe(DriverProbes& probes);
void RegisterUiProbes(DriverProbes& probes);
void RegisterLogProbes(DriverProbes& probes);
void RegisterEventProbe(DriverProbes& probes);
void RegisterAdProbes(DriverProbes& probes);
void RegisterGarageProbes(DriverProbes& probes);

}  // namespace flipline::driver
