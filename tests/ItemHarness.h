#pragma once
// Pick-up items on a floor, and players to take them. Items are placed as a level places them (class
// file, property lines, position); a pass is the engine's EPass naming the player; a view is the
// player's own render hook, whose records tell what each item did in it.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Items/Item.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <map>
#include <string>
#include <vector>

class ItemTest : public PlayerTest {
protected:
  CDrawPort m_dp{640, 480};
  // Every item placed, held so that a test may look at one that has left the world.
  std::vector<CEntityPointer> m_apenPlaced;

  void SetUp() override {
    PlayerTest::SetUp();
    // A new game on normal: health and armour allowed, nothing stays, ammunition as it is.
    _pNetwork->SetSessionINDEX(SP_COOPERATIVE, 1);
    _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 1);
    _pNetwork->SetSessionINDEX(SP_DIFFICULTY, 1);
    _pNetwork->SetSessionINDEX(SP_ALLOW_HEALTH, 1);
    _pNetwork->SetSessionINDEX(SP_ALLOW_ARMOR, 1);
    _pNetwork->SetSessionFLOAT(SP_AMMO_QUANTITY, 1.0f);
    plr_bRenderPicked = 0;
    plr_bRenderPickedParticles = 0;
    _pTimer->tm_fLerpFactor = 1.0f;
    Level(Floor());
  }
  void TearDown() override {
    m_apenPlaced.clear();
    PlayerTest::TearDown();
  }

  // Sessions where items of every kind stay for the players who have not taken them.
  static void ItemsStay(BOOL bStay = TRUE) {
    _pNetwork->SetSessionINDEX(SP_WEAPONS_STAY, bStay);
    _pNetwork->SetSessionINDEX(SP_AMMO_STAYS, bStay);
    _pNetwork->SetSessionINDEX(SP_HEALTH_ARMOR_STAYS, bStay);
  }

  // An item of "Classes\<strClass>.ecl" with property lines as a level writes them, started as a level
  // starts it, in a world of that level file.
  CItem *Place(const char *strClass, const std::string &strProperties = "", const FLOAT3D &vPos = FLOAT3D(5, 0, 0),
               const char *strLevelFile = "Levels\\Test.lvl") {
    const std::string strText = "vorlund-level 1\nentity \"Classes\\" + std::string(strClass) + ".ecl\"\n" +
                                strProperties + "  at (" + Num(vPos(1)) + ", " + Num(vPos(2)) + ", " + Num(vPos(3)) +
                                ")\nend\n";
    const size_t iFirst = _pRecorder->rec_aeCreated.size();
    ParseLevel_t(*m_pwo, strText.c_str(), strLevelFile);
    EXPECT_LT(iFirst, _pRecorder->rec_aeCreated.size());
    CEntity *pen = m_pwo->EntityFromID((ULONG)_pRecorder->rec_aeCreated[iFirst].slID);
    m_apenPlaced.push_back(pen);
    return dynamic_cast<CItem *>(pen);
  }
  // The items' 0.1 s before they take part.
  void Settle() { Ticks(3); }
  void Pass(CEntity *pen, CEntity *penPasser) {
    EPass ePass;
    ePass.penOther = penPasser;
    pen->SendEvent(ePass);
  }
  static std::string Num(FLOAT f) {
    char buf[32];
    snprintf(buf, sizeof(buf), "%.9g", (double)f);
    return buf;
  }

  // Sounds started on an entity from a mark on.
  std::vector<CRecordedSound> SoundsOf(size_t iFrom, const CEntity *pen) const {
    std::vector<CRecordedSound> as;
    for (size_t i = iFrom; i < _pRecorder->rec_asSounds.size(); i++) {
      const CRecordedSound &rs = _pRecorder->rec_asSounds[i];
      if (!rs.bStop && rs.slOwner == (SLONG)pen->en_ulID) as.push_back(rs);
    }
    return as;
  }
  static std::vector<std::string> Feedback() {
    std::vector<std::string> astr;
    for (const CRecordedCall &c : _pRecorder->rec_acFeedback) astr.push_back(c.strText.c_str());
    return astr;
  }
  static BOOL IsShown(const CEntity *pen) { return pen->GetRenderType() == RT_MODEL; }
  BOOL IsGone(const CEntity *pen) const { return !IsInWorld(pen->en_ulID); }

  // Turns a player where it stands to look at a point: a view draws only what lies in front of it.
  static void Face(CPlayer *ppl, const FLOAT3D &vAt) {
    CPlacement3D pl = ppl->GetPlacement();
    FLOAT3D vDirection = vAt - pl.pl_PositionVector;
    vDirection(2) = 0;
    DirectionVectorToAngles(vDirection, pl.pl_OrientationAngle);
    ppl->SetPlacement(pl);
    ppl->en_plLastPlacement = pl;
  }
  // What one entity did in one view: its mip factor as it adjusted it, and its particle calls.
  struct EntityInView {
    FLOAT eiv_fMipFactor = 0;
    std::vector<CRecordedCall> eiv_acParticles;
    INDEX Squares() const {
      INDEX ct = 0;
      for (const CRecordedCall &c : eiv_acParticles) ct += c.strCall == "Particle_RenderSquare";
      return ct;
    }
  };
  // The player's view as its render hook draws it, by entity ID.
  std::map<ULONG, EntityInView> View(CPlayer *ppl) {
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    ppl->RenderGameView(&m_dp, nullptr);
    std::map<ULONG, EntityInView> mapView;
    EntityInView *peiv = nullptr;
    for (size_t i = iFrom; i < _pRecorder->rec_acParticles.size(); i++) {
      const CRecordedCall &c = _pRecorder->rec_acParticles[i];
      if (c.strCall == "Render") {
        peiv = &mapView[(ULONG)c.afArgs[0]];
        peiv->eiv_fMipFactor = c.afArgs[1];
      } else if (peiv != nullptr) {
        peiv->eiv_acParticles.push_back(c);
      }
    }
    return mapView;
  }
};
