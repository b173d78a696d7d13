#pragma once
// Model holders and their destructions placed by level text, hit as the engine hits them, and what the
// recording stand-ins of the spray, the debris and the basic effect printed.
#include "RosterHarness.h"
#include <Vorlund/Movers/ModelDestruction.h>
#include <Vorlund/Movers/ModelHolder2.h>
#include <Vorlund/Player/Player.h>
#include <string>
#include <vector>

class HolderTest : public RosterTest {
protected:
  void TearDown() override {
    _ulViewingPlayerMask = 0;
    RosterTest::TearDown();
  }
  // A holder's level lines: its name, then the given property lines.
  static std::string Holder(const char *strName, const std::string &strProperties = "",
                            const char *strAt = "at (0, 0, 0) (0, 0, 0)") {
    return std::string("entity \"Classes\\ModelHolder2.ecl\"\n  \"Name\" = \"") + strName + "\"\n  " + strAt + "\n" +
           strProperties + "end\n";
  }
  static std::string Destruction(const char *strName, const std::string &strProperties = "") {
    return std::string("entity \"Classes\\ModelDestruction.ecl\"\n  \"Name\" = \"") + strName + "\"\n" + strProperties +
           "end\n";
  }
  CModelHolder2 *HolderNamed(const char *strName) { return dynamic_cast<CModelHolder2 *>(m_pwo->EntityWithName(strName)); }
  CModelDestruction *DestructionNamed(const char *strName) {
    return dynamic_cast<CModelDestruction *>(m_pwo->EntityWithName(strName));
  }
  // One hit as a shot deals it, in an engine step of its own.
  static void Hit(CModelHolder2 *pmh, INDEX dmtType, FLOAT fAmount, const FLOAT3D &vDirection = FLOAT3D(1, 0, 0),
                  const FLOAT3D &vHit = FLOAT3D(0.5f, 1, 0), CEntity *penInflictor = nullptr) {
    pmh->InflictDirectDamage(pmh, penInflictor, dmtType, fAmount, vHit, vDirection);
  }
  // Console lines of the stand-ins that begin so ("spray at", "debris", "effect 53").
  static std::vector<std::string> Lines(const char *strPrefix) {
    std::vector<std::string> astr;
    for (const CTString &str : _pRecorder->rec_astrConsole) {
      const std::string strLine = str.c_str();
      if (strLine.rfind(strPrefix, 0) == 0) astr.push_back(strLine);
    }
    return astr;
  }
  static size_t Count(const char *strPrefix) { return Lines(strPrefix).size(); }
  // The holders of the world with that model file, in the world's order.
  std::vector<CModelHolder2 *> HoldersOf(const char *strModel) {
    std::vector<CModelHolder2 *> apmh;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      auto *pmh = dynamic_cast<CModelHolder2 *>(pen);
      if (pmh != nullptr && !pmh->IsDeleted() && pmh->m_fnModel == strModel) apmh.push_back(pmh);
    });
    return apmh;
  }
  // Events of one code delivered to an entity that may be gone by now.
  std::vector<CRecordedEvent> EventsTo(ULONG ulReceiver, SLONG slCode) const {
    std::vector<CRecordedEvent> aev;
    for (const CRecordedEvent &ev : _pRecorder->rec_aeEvents) {
      if (ev.slReceiver == (SLONG)ulReceiver && ev.slCode == slCode) aev.push_back(ev);
    }
    return aev;
  }
  using RosterTest::EventsTo;
  // A player in that slot, known to the network as the engine knows a joined one.
  CPlayer *PlayerInSlot(INDEX iSlot) {
    auto *ppl = static_cast<CPlayer *>(Create("Classes\\Player.ecl"));
    _pNetwork->SetPlayerEntity(iSlot, ppl);
    return ppl;
  }
};
