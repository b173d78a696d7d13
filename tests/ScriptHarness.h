#pragma once
// Stores, conditions and property changers placed by level text among listeners that print the
// triggers they get and stand-ins holding a property of every kind; triggered as the engine delivers
// events, and read from the console and the entities' properties.
#include "PhysicsHarness.h"
#include <Vorlund/Common/Global.h>
#include <string>
#include <vector>

class ScriptTest : public PhysicsTest {
protected:
  // An entity of a class file in Data/Classes with its name and more property lines.
  static std::string Entity(const char *strClass, const char *strName, const std::string &strLines = "") {
    return std::string("entity \"Classes\\") + strClass + ".ecl\"\n  \"Name\" = \"" + strName + "\"\n" + strLines + "end\n";
  }
  static std::string Listener(const char *strName) { return Entity("EventListener", strName); }
  // The level, started.
  void Play(const std::string &strBody) {
    Level(strBody);
    m_pwo->RunTicks(1);
  }
  // A world of its own for a case of a table, with nothing recorded yet.
  void FreshWorld() {
    _pRecorder->Clear();
    NewWorld();
  }
  // Sends the trigger and lets the engine deliver it and what it causes.
  void Trigger(const char *strName, CEntity *penCaused = nullptr) {
    ETrigger e;
    e.penCaused = penCaused;
    Named(strName)->SendEvent(e);
    m_pwo->RunTicks(2);
  }
  void Send(const char *strName, const CEntityEvent &ee) {
    Named(strName)->SendEvent(ee);
    m_pwo->RunTicks(2);
  }
  // How often a listener was triggered from a mark on.
  size_t Triggers(const char *strListener, size_t iFrom = 0) const {
    return Lines((std::string("listener ") + strListener + ": trigger").c_str(), iFrom).size();
  }
  // Every console line from a mark on, joined.
  std::string Console(size_t iFrom = 0) const {
    std::string str;
    const auto &astrConsole = _pRecorder->rec_astrConsole;
    for (size_t i = iFrom; i < astrConsole.size(); i++) str += astrConsole[i].c_str();
    return str;
  }
  std::vector<UBYTE> SaveBytes() { return Save().mstrm_aubData; }
  // Saves, loads into a new world and saves again: the two saves are the same.
  void ExpectSaveLoadSave() {
    CTMemoryStream strm = Save();
    const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
    NewWorld();
    m_pwo->Load_t(strm);
    EXPECT_EQ(SaveBytes(), aubFirst);
  }
};
