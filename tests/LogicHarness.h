#pragma once
// Logic entities placed by level text among listeners that print what they get, triggered by Ava or by
// other entities; what they send is read from the console and the event record.
#include "PlayerHarness.h"
#include <initializer_list>
#include <string>
#include <vector>

class LogicTest : public PlayerTest {
protected:
  // A property row as the class table should give it: its n within the class, its key and its colour.
  struct PropertyRow {
    const char *strName;
    ULONG n;
    char chKey;
    ULONG ulColour;
  };
  static void ExpectRows(CEntity *pen, ULONG ulClassID, std::initializer_list<PropertyRow> aRows) {
    for (const PropertyRow &r : aRows) {
      SCOPED_TRACE(r.strName);
      CEntityProperty *pep = pen->PropertyForName(r.strName);
      ASSERT_NE(pep, nullptr);
      EXPECT_EQ(pep->ep_ulID, (ulClassID << 8) + r.n);
      EXPECT_EQ(pep->ep_chShortcut, r.chKey);
      EXPECT_EQ(pep->ep_ulColor, r.ulColour);
    }
  }
  // The triggers' Main waits 0.1 s; a tick more.
  static constexpr INDEX ctLevelStart = 3;

  static std::string Listener(const char *strName, const FLOAT3D &v = FLOAT3D(0, 0, 0)) {
    return std::string("entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"") + strName + "\"\n  at (" +
           std::to_string(v(1)) + ", " + std::to_string(v(2)) + ", " + std::to_string(v(3)) + ")\nend\n";
  }
  // An entity of the class file named "T", with property lines as a level writes them.
  static std::string Named(const char *strClassFile, const std::string &strProperties, const char *strName = "T") {
    return std::string("entity \"") + strClassFile + "\"\n  \"Name\" = \"" + strName + "\"\n" + strProperties + "end\n";
  }
  // The level, started: its triggers past their first 0.1 s.
  void Play(const std::string &strBody) {
    Level(strBody);
    m_pwo->RunTicks(ctLevelStart);
  }
  // A world of its own for a case of a table, with nothing recorded yet.
  void FreshWorld() {
    _pRecorder->Clear();
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
    NewWorld();
  }
  // Ava prints the centre messages she gets.
  CPlayer *Ava(const FLOAT3D &v = FLOAT3D(0, 0, 0), INDEX iSlot = 0) {
    return Join(v, iSlot, TRUE, "Ava", "Classes\\TestMessagePlayer.ecl");
  }
  void SendTo(const char *strName, const CEntityEvent &ee, INDEX ctTicks = 1) {
    m_pwo->EntityWithName(strName)->SendEvent(ee);
    m_pwo->RunTicks(ctTicks);
  }
  static ETrigger By(CEntity *pen) {
    ETrigger e;
    e.penCaused = pen;
    return e;
  }
  // How often the listener A was triggered, the trigger's one sign of firing in most cases.
  size_t Firings(size_t iFrom = 0) const { return Lines("listener A: trigger", iFrom).size(); }
  static std::string TriggeredBy(const char *strListener, const CEntity *pen) {
    return std::string("listener ") + strListener + ": trigger by " + std::to_string(pen != nullptr ? (int)pen->en_ulID : -1) + "\n";
  }
};
