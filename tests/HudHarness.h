#pragma once
// A player's HUD drawn into a recording port: the draws of one pass, and what the blocks drew in them.
#include "PlayerHarness.h"
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/HudDrawer.h>
#include <Vorlund/View/HudPrimitives.h>
#include <Vorlund/View/HudResources.h>
#include <algorithm>
#include <string>
#include <vector>

class HudTest : public PlayerTest {
protected:
  CPlayer *m_ppl = nullptr;

  void SetUp() override {
    PlayerTest::SetUp();
    Defaults();
    m_ppl = Join();
    _pTimer->tm_iTick = 200;  // 10 s in, long after the values were last changed
    _pTimer->tm_fLerpFactor = 1.0f;
    Settle();
  }

  void TearDown() override {
    Defaults();
    PlayerTest::TearDown();
  }
  // The console variables the HUD reads, as the player class declares them.
  static void Defaults() {
    hud_fScaling = 1.0f;
    hud_fOpacity = 0.9f;
    hud_tmWeaponsOnScreen = 3.0f;
    hud_bShowLatency = 0;
    cht_bGod = cht_bFly = cht_bGhost = cht_bInvisible = 0;
    cht_fTranslationMultiplier = 1.0f;
  }

  // Makes the shown values the player's own, changed long ago, so that nothing shakes or flashes.
  void Settle() {
    m_ppl->m_iLastHealth = std::max((INDEX)m_ppl->GetHealth(), 0);  // shown as 0 when negative
    m_ppl->m_iLastArmor = (INDEX)m_ppl->m_fArmor;
    m_ppl->m_iLastAmmo = Weapons(m_ppl)->GetAmmo();
    m_ppl->m_tmHealthChanged = m_ppl->m_tmArmorChanged = m_ppl->m_tmAmmoChanged = -10.0f;
  }
  void At(TIME tm) { _pTimer->tm_iTick = (INDEX)(tm / CTimer::TickQuantum + 0.5); }

  // The draws of one pass.
  std::vector<CRecordedCall> Draw(CDrawPort &dp, BOOL bSnooping = FALSE, CPlayer *penOwner = nullptr) {
    const size_t iFrom = _pRecorder->rec_acDraws.size();
    DrawPlayerHud(m_ppl, &dp, bSnooping, penOwner);
    return std::vector<CRecordedCall>(_pRecorder->rec_acDraws.begin() + iFrom, _pRecorder->rec_acDraws.end());
  }
  std::vector<CRecordedCall> Draw() {
    CDrawPort dp(640, 480);
    return Draw(dp);
  }

  static std::vector<CRecordedCall> Calls(const std::vector<CRecordedCall> &ac, const char *strCall,
                                          const char *strText = nullptr) {
    std::vector<CRecordedCall> acFound;
    for (const CRecordedCall &c : ac) {
      if (c.strCall == strCall && (strText == nullptr || c.strText == strText)) acFound.push_back(c);
    }
    return acFound;
  }
  // The quads of an image (not the frames' tiles), by file.
  static std::vector<CRecordedCall> Images(const std::vector<CRecordedCall> &ac, const char *strFile) {
    return Calls(ac, "AddTexture", strFile);
  }
  static std::vector<std::string> ImageFiles(const std::vector<CRecordedCall> &ac) {
    std::vector<std::string> astr;
    for (const CRecordedCall &c : Calls(ac, "InitTexture")) {
      if (c.strText != TILE) astr.push_back(c.strText.c_str());
    }
    return astr;
  }
  static std::vector<CRecordedCall> Texts(const std::vector<CRecordedCall> &ac) { return Calls(ac, "PutTextCXY"); }
  // The quads of the frames, nine to a frame.
  static std::vector<CRecordedCall> Tiles(const std::vector<CRecordedCall> &ac) { return Images(ac, TILE); }

  // The pass state as a pass on this port sets it, for the primitives alone.
  static void Pass(CDrawPort &dp, FLOAT fCustomScale = 1.0f) {
    _hpHud.hp_pdp = &dp;
    _hpHud.hp_fWidth = (FLOAT)dp.GetWidth();
    _hpHud.hp_fHeight = (FLOAT)dp.GetHeight();
    _hpHud.hp_fResolutionScale = _hpHud.hp_fWidth / 640.0f;
    _hpHud.hp_fCustomScale = fCustomScale;
    _hpHud.hp_ulAlpha = 229;
    _hpHud.hp_tmNow = _pTimer->CurrentTick();
  }
  // The health's scheme, which the defaults are.
  static void HealthScheme() { SetValueColors(); }

  static constexpr const char *TILE = "Textures\\Interface\\Tile.tex";
  static constexpr ULONG ALPHA = 229;  // hud_fOpacity 0.9
};
