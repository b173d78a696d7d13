// Using what lies under the crosshair (switches, doors with switches, message holders), the sniper
// scope and its zoom steps, the third-person view, character changes and a player who leaves.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Logic/MessageHolder.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/Movers/Switch.h>
#include <Vorlund/Player/PlayerControls.h>
#include <Vorlund/View/PlayerView.h>
#include <cstring>
#include <string>

namespace {

// Leaving the scope is expected to play this file, so the end of the zoom sound shows up in the
// record as a sound of its own.
const char *const SOUND_SILENCE = "Sounds\\Misc\\Silence.wav";
const char *const SOUND_ZOOM = "ModelsMP\\Weapons\\Sniper\\Sounds\\Zoom.wav";
const char *const SOUND_QUICKZOOM = "ModelsMP\\Weapons\\Sniper\\Sounds\\QuickZoom.wav";

class PlayerUseTest : public PlayerTest {
protected:
  CPlayer *m_ppl = nullptr;

  void SetUp() override {
    PlayerTest::SetUp();
    // The computer's owner is a global, and several tests read it to learn whether a press opened
    // the computer, so it has to start out null.
    cmp_ppenPlayer = nullptr;
    _pNetwork->ClearGameFinished();
    m_ppl = Join();
    Ticks(2);
  }
  void TearDown() override {
    // Cleared before the base class tears down, so the global does not keep pointing at this
    // test's player.
    cmp_ppenPlayer = nullptr;
    _pNetwork->ClearGameFinished();
    PlayerTest::TearDown();
  }
  // This name hides the base class method, hence the qualified call.
  CPlayerWeapons *Weapons() { return PlayerTest::Weapons(m_ppl); }
  // Sets the weapon's target and distance by hand, so neither depends on where the entities stand.
  // Call it before Press, which is when the use button reads them.
  void Aim(CEntity *pen, FLOAT fDistance) {
    Weapons()->m_penTargetedEntity = pen;
    Weapons()->m_fTargetDistance = fDistance;
  }
  // One press of the buttons, let go in the next tick.
  void Press(ULONG ulButtons) {
    // The second tick without buttons matters for repeated calls: the next Press then counts as a
    // new press, not as a button still held.
    Tick(Act(FLOAT3D(0, 0, 0), ulButtons));
    Tick();
  }
  CSwitch *NewSwitch(BOOL bUseable) {
    auto *penSwitch = static_cast<CSwitch *>(Create("Classes\\TestUseSwitch.ecl"));
    penSwitch->Initialize(EVoid());
    // Set after Initialize, so that initialising the entity cannot replace the value a test asked
    // for.
    penSwitch->m_bUseable = bUseable;
    return penSwitch;
  }
  CMessageHolder *NewHolder(const char *strMessage, FLOAT fDistance, BOOL bActive) {
    auto *penHolder = static_cast<CMessageHolder *>(Create("Classes\\MessageHolder.ecl"));
    penHolder->Initialize(EVoid());
    penHolder->m_fnmMessage = CTFileName(strMessage);
    penHolder->m_fDistance = fDistance;
    penHolder->m_bActive = bActive;
    return penHolder;
  }
  // The line carries the player's entity ID, so a match also proves who triggered the switch.
  std::string TriggerLine() const { return "switch: trigger by " + std::to_string(m_ppl->en_ulID) + "\n"; }
  // Current and wanted weapon are set together, because a difference between them means a weapon
  // change is under way and the scope then stays shut.
  void HoldSniper() {
    Weapons()->m_iCurrentWeapon = WEAPON_SNIPER;
    Weapons()->m_iWantedWeapon = WEAPON_SNIPER;
    Weapons()->m_fSniperFOV = Weapons()->m_fSniperFOVLast = 90.0f;
  }
  // iFrom is the size of the record before the action, so what comes back is what was added since,
  // each entry as call name, blank and text.
  std::vector<std::string> Feedback(size_t iFrom) const {
    std::vector<std::string> astr;
    const auto &ac = _pRecorder->rec_acFeedback;
    for (size_t i = iFrom; i < ac.size(); i++) astr.push_back(std::string(ac[i].strCall.c_str()) + " " + ac[i].strText.c_str());
    return astr;
  }
  void SetModel(CPlayerCharacter &pc, const char *strModel) {
    // The name field is the first 16 bytes. Clearing it first removes the rest of a longer old
    // name and leaves a closing zero, provided strModel has at most 15 characters.
    memset(pc.pc_aubAppearance, 0, 16);
    memcpy(pc.pc_aubAppearance, strModel, strlen(strModel));
  }
  // The flags sit at byte 20 of the appearance; memcpy writes them there without needing an
  // aligned address.
  void SetFlags(CPlayerCharacter &pc, ULONG ulFlags) { memcpy(pc.pc_aubAppearance + 20, &ulFlags, sizeof(ulFlags)); }
  // Writes a small look file that borrows an existing player model, so a test can choose the name,
  // and with a #female# prefix the gender, without new model data.
  void PutLook(const char *strFile, const char *strName) {
    CTFileStream strm;
    strm.Create_t(CTFileName(strFile));
    strm.PutString_t(CTString::Format("Name: %s\n{\n  Model: TFNM ModelsMP\\Player\\ValkorDax\\Player.mdl\n"
                                      "  Texture: TFNM ModelsMP\\Player\\ValkorDax\\Player.tex\n}\n",
                                      strName));
  }
};

// ---- switches, doors and message holders

TEST_F(PlayerUseTest, SwitchIsTriggeredOnlyWhenCloseAndReady) {
  struct SwitchCase {
    const char *strCase;
    FLOAT fDistance;
    BOOL bUseable;
    BOOL bTriggered;
  };
  // The limit itself is out of reach: 1.9 triggers and 2.0 does not. A switch that is not ready
  // ignores the press even at 1.0.
  const SwitchCase asc[] = {
      {"close and ready", 1.9f, TRUE, TRUE},
      {"at the limit", 2.0f, TRUE, FALSE},
      {"far", 5.0f, TRUE, FALSE},
      {"not ready", 1.0f, FALSE, FALSE},
  };
  for (const SwitchCase &sc : asc) {
    SCOPED_TRACE(sc.strCase);
    Aim(NewSwitch(sc.bUseable), sc.fDistance);
    const size_t iMark = Mark();
    Press(BUTTON_USE);
    const auto astr = Lines(iMark, "switch:");
    if (sc.bTriggered) EXPECT_EQ(astr, std::vector<std::string>{TriggerLine()});
    else EXPECT_TRUE(astr.empty());
  }
}

TEST_F(PlayerUseTest, DoorUnderTheCrosshairOperatesItsSwitch) {
  CSwitch *penSwitch = NewSwitch(TRUE);
  auto *penDoor = static_cast<CMovingBrush *>(Create("Classes\\MovingBrush.ecl"));
  penDoor->Initialize(EVoid());
  Aim(penDoor, 1.0f);
  size_t iMark = Mark();
  Press(BUTTON_USE);
  EXPECT_TRUE(Lines(iMark, "switch:").empty()) << "a door without a switch is not used";

  // The same door is pressed again with only the link added, so the trigger can come from nothing
  // else.
  penDoor->m_penSwitch = penSwitch;
  iMark = Mark();
  Press(BUTTON_USE);
  EXPECT_EQ(Lines(iMark, "switch:"), std::vector<std::string>{TriggerLine()});
}

TEST_F(PlayerUseTest, MessageHolderGivesItsMessageOnce) {
  struct HolderCase {
    const char *strCase;
    FLOAT fDistance;
    BOOL bActive;
    BOOL bTaken;
  };
  // A holder brings its own reach, here 4.0, which again excludes the limit. At 3.9 the message is
  // taken, although a switch at that distance would be too far.
  const HolderCase ahc[] = {
      {"within its distance", 3.9f, TRUE, TRUE},
      {"at its distance", 4.0f, TRUE, FALSE},
      {"inactive", 1.0f, FALSE, FALSE},
  };
  INDEX iCase = 0;
  for (const HolderCase &hc : ahc) {
    SCOPED_TRACE(hc.strCase);
    // Each case uses its own file name, since a message the player already holds would not be
    // taken a second time.
    const CTString strMessage = CTString::Format("Data\\Messages\\Use%d.txt", (int)iCase++);
    Aim(NewHolder(strMessage.c_str(), 4.0f, hc.bActive), hc.fDistance);
    // Cleared per case, or the announcement of the first message would still show in the cases
    // after it.
    m_ppl->m_tmAnalysisDone = 0;
    // A computer press along with it opens the computer only when nothing was used.
    Press(BUTTON_USE | BUTTON_COMPUTER);
    EXPECT_EQ(m_ppl->HasMessage(CTFileName(strMessage)), hc.bTaken);
    EXPECT_EQ(m_ppl->m_tmAnalysisDone > 0, hc.bTaken) << "taken messages are announced";
    EXPECT_EQ(cmp_ppenPlayer == m_ppl, !hc.bTaken);
    // Without this, a case that opened the computer would make the next one look as if it had too.
    cmp_ppenPlayer = nullptr;
  }

  // A message already held is not taken again, so the press goes to the computer.
  Aim(NewHolder("Data\\Messages\\Use0.txt", 4.0f, TRUE), 1.0f);
  // Use0.txt was taken in the first case, so the unread count must stay as it is here.
  const INDEX ctUnread = m_ppl->m_iUnreadMessages;
  Press(BUTTON_USE | BUTTON_COMPUTER);
  EXPECT_EQ(m_ppl->m_iUnreadMessages, ctUnread);
  EXPECT_EQ(cmp_ppenPlayer, m_ppl);
}

// The use button finding nothing is not enough to open the computer; the computer button has to be
// part of the same press.
TEST_F(PlayerUseTest, NothingToUseOpensTheComputerOnlyWhenAskedFor) {
  Aim(nullptr, 0);
  Press(BUTTON_USE);
  EXPECT_EQ(cmp_ppenPlayer, nullptr);
  EXPECT_FALSE(m_ppl->m_bComputerOpened);
  Press(BUTTON_USE | BUTTON_COMPUTER);
  EXPECT_EQ(cmp_ppenPlayer, m_ppl);
  EXPECT_TRUE(m_ppl->m_bComputerOpened);
}

// ---- the sniper scope

TEST_F(PlayerUseTest, UseTogglesTheScope) {
  HoldSniper();
  // The two fields of view the toggle moves between, set here so that the expected numbers do not
  // hang on the weapon's defaults.
  Weapons()->m_fSniperFirstZoomFOV = 53.1f;
  Weapons()->m_fSniperUnzoomedFOV = 90.0f;
  size_t iSounds = SoundMark();
  size_t iFeel = _pRecorder->rec_acFeedback.size();
  Press(BUTTON_USE);
  EXPECT_TRUE(Weapons()->m_bSniperZoomed);
  EXPECT_TRUE(m_ppl->m_ulPlayerFlags & PLF_ISZOOMING);
  EXPECT_FLOAT_EQ(Weapons()->m_fSniperFOV, 53.1f);
  // The last value is set along with the current one, so the view jumps to the new angle with
  // nothing left to blend from.
  EXPECT_FLOAT_EQ(Weapons()->m_fSniperFOVLast, 53.1f);
  EXPECT_EQ(Sounds(iSounds, m_ppl), std::vector<std::string>{SOUND_ZOOM});
  EXPECT_EQ(Feedback(iFeel), std::vector<std::string>{"IFeel_PlayEffect SniperZoom"});

  iSounds = SoundMark();
  iFeel = _pRecorder->rec_acFeedback.size();
  Press(BUTTON_USE);
  EXPECT_FALSE(Weapons()->m_bSniperZoomed);
  EXPECT_FALSE(m_ppl->m_ulPlayerFlags & PLF_ISZOOMING);
  EXPECT_FLOAT_EQ(Weapons()->m_fSniperFOV, 90.0f);
  EXPECT_FLOAT_EQ(Weapons()->m_fSniperFOVLast, 90.0f);
  EXPECT_EQ(Sounds(iSounds, m_ppl), std::vector<std::string>{SOUND_SILENCE});
  EXPECT_EQ(Feedback(iFeel), std::vector<std::string>{"IFeel_StopEffect SniperZoom"});
}

TEST_F(PlayerUseTest, NoScopeWhileTheRifleIsBeingPutAway) {
  HoldSniper();
  // The rifle is still the current weapon, but another one is wanted, and that alone keeps the
  // scope shut.
  Weapons()->m_iWantedWeapon = WEAPON_COLT;
  const size_t iSounds = SoundMark();
  Press(BUTTON_USE);
  EXPECT_FALSE(Weapons()->m_bSniperZoomed);
  EXPECT_FALSE(m_ppl->m_ulPlayerFlags & PLF_ISZOOMING);
  EXPECT_TRUE(Sounds(iSounds, m_ppl).empty());
}

TEST_F(PlayerUseTest, ZoomStepsPlayTheirSoundsAndTheLastStepOutEndsTheScope) {
  HoldSniper();
  Weapons()->m_fSniperFirstZoomFOV = 53.1f;
  Press(BUTTON_USE);
  struct StepCase {
    ULONG ulButton;
    FLOAT fFOV;
    const char *strSound;  // nullptr: none
    BOOL bZoomed;
  };
  // The rows are one sequence, each starting from the angle the row before left. From 53.1 the
  // steps go in to 28.0 and 14.2, where a further press has no effect or sound. On the way out,
  // the step from 53.1 reaches 90.0 and closes the scope.
  const StepCase asc[] = {
      {BUTTON_ZOOM_IN, 28.0f, SOUND_QUICKZOOM, TRUE},
      {BUTTON_ZOOM_IN, 14.2f, SOUND_QUICKZOOM, TRUE},
      {BUTTON_ZOOM_IN, 14.2f, nullptr, TRUE},  // the table ends: nothing changes
      {BUTTON_ZOOM_OUT, 28.0f, SOUND_QUICKZOOM, TRUE},
      {BUTTON_ZOOM_OUT, 53.1f, SOUND_QUICKZOOM, TRUE},
      {BUTTON_ZOOM_OUT, 90.0f, SOUND_SILENCE, FALSE},
  };
  for (size_t i = 0; i < std::size(asc); i++) {
    const StepCase &sc = asc[i];
    SCOPED_TRACE(i);
    const size_t iSounds = SoundMark();
    Press(sc.ulButton);
    EXPECT_FLOAT_EQ(Weapons()->m_fSniperFOV, sc.fFOV);
    EXPECT_EQ(Sounds(iSounds, m_ppl), sc.strSound ? std::vector<std::string>{sc.strSound} : std::vector<std::string>{});
    EXPECT_EQ((m_ppl->m_ulPlayerFlags & PLF_ISZOOMING) != 0, sc.bZoomed);
  }
  // Unzoomed, the zoom buttons leave the rifle alone.
  const size_t iMark = Mark();
  Press(BUTTON_ZOOM_IN);
  EXPECT_TRUE(Lines(iMark, "sniper: zoom").empty());
  EXPECT_FLOAT_EQ(Weapons()->m_fSniperFOV, 90.0f);
}

TEST_F(PlayerUseTest, ZoomButtonsNeedTheRifle) {
  HoldSniper();
  // The zoomed flag is left on while another weapon is held, to show that the flag alone does not
  // let the buttons through.
  Weapons()->m_bSniperZoomed = TRUE;
  Weapons()->m_iCurrentWeapon = WEAPON_COLT;
  const size_t iMark = Mark();
  Press(BUTTON_ZOOM_IN);
  EXPECT_TRUE(Lines(iMark, "sniper: zoom").empty());
}

// ---- views

TEST_F(PlayerUseTest, ThirdPersonViewEntityIsMadeOnceAndEndedOnTheWayBack) {
  const size_t iCreated = _pRecorder->rec_aeCreated.size();
  Press(BUTTON_VIEW_CHANGE);
  ASSERT_EQ(m_ppl->m_iViewMode, PVT_3RDPERSONVIEW);
  auto *penView = static_cast<CPlayerView *>(m_ppl->m_pen3rdPersonView.ep_pen);
  ASSERT_NE(penView, nullptr);
  EXPECT_EQ(penView->m_penPlayer.ep_pen, m_ppl);
  EXPECT_EQ(penView->m_eViewType, VT_3RDPERSONVIEW);
  EXPECT_FALSE(penView->m_bStayInPlace);
  // Counted as well as checked by pointer, so a second view entity made by the same press would be
  // noticed.
  ASSERT_EQ(_pRecorder->rec_aeCreated.size(), iCreated + 1);
  EXPECT_STREQ(_pRecorder->rec_aeCreated.back().strClass.c_str(), "CPlayerView");

  // Back to the eyes: the view entity is told to end and let go of.
  const SLONG slView = (SLONG)penView->en_ulID;
  // This press ends the view entity, so the checks after it go by the ID saved before and not by
  // the pointer.
  Press(BUTTON_VIEW_CHANGE);
  EXPECT_EQ(m_ppl->m_iViewMode, PVT_PLAYEREYES);
  EXPECT_EQ(m_ppl->m_pen3rdPersonView, nullptr);
  size_t ctEnds = 0;
  for (const CRecordedEvent &ev : _pRecorder->rec_aeEvents) ctEnds += ev.slReceiver == slView && ev.slCode == EEnd::Code;
  EXPECT_EQ(ctEnds, 1u);
  bool bDestroyed = false;
  for (const CRecordedEntity &re : _pRecorder->rec_aeDestroyed) bDestroyed |= re.slID == slView;
  EXPECT_TRUE(bDestroyed);
}

TEST_F(PlayerUseTest, ThirdPersonViewEntityStillThereIsReused) {
  CEntity *penView = Create("Classes\\PlayerView.ecl");
  EViewInit eInit;
  eInit.penPlayer = m_ppl;
  eInit.eViewType = VT_3RDPERSONVIEW;
  penView->Initialize(eInit);
  m_ppl->m_pen3rdPersonView = penView;
  // Taken after the view entity was made by hand, so the count covers the press alone.
  const size_t iCreated = _pRecorder->rec_aeCreated.size();
  Press(BUTTON_VIEW_CHANGE);
  EXPECT_EQ(m_ppl->m_iViewMode, PVT_3RDPERSONVIEW);
  EXPECT_EQ(m_ppl->m_pen3rdPersonView.ep_pen, penView);
  EXPECT_EQ(_pRecorder->rec_aeCreated.size(), iCreated);
}

TEST_F(PlayerUseTest, DeathAndCameraViewsAreLeftAlone) {
  // Neither mode is one the view button switches between, so the press must change nothing and
  // create no view entity.
  for (INDEX iMode : {(INDEX)PVT_PLAYERAUTOVIEW, (INDEX)PVT_SCENECAMERA}) {
    SCOPED_TRACE(iMode);
    m_ppl->m_iViewMode = iMode;
    const size_t iCreated = _pRecorder->rec_aeCreated.size();
    Press(BUTTON_VIEW_CHANGE);
    EXPECT_EQ(m_ppl->m_iViewMode, iMode);
    EXPECT_EQ(m_ppl->m_pen3rdPersonView, nullptr);
    EXPECT_EQ(_pRecorder->rec_aeCreated.size(), iCreated);
  }
}

// ---- character changes

TEST_F(PlayerUseTest, CharacterChangePrintsWhatChanged) {
  struct ChangeCase {
    const char *strCase;
    const char *strName;
    const char *strTeam;
    std::vector<std::string> astrLines;
  };
  // Each row changes the character the row before left, so their order matters. When both change,
  // the name line comes first and the team line already uses the new name: Bo becomes Cy, then Cy
  // joins Blue.
  const ChangeCase acc[] = {
      {"nothing", "Ava", "", {}},
      {"team only", "Ava", "Red", {"Ava^r switched to team Red^r\n"}},
      {"name only", "Bo", "Red", {"Ava^r is now known as Bo^r\n"}},
      {"both", "Cy", "Blue", {"Bo^r is now known as Cy^r\n", "Cy^r switched to team Blue^r\n"}},
  };
  for (const ChangeCase &cc : acc) {
    SCOPED_TRACE(cc.strCase);
    CPlayerCharacter pc = m_ppl->en_pcCharacter;
    pc.pc_strName = cc.strName;
    pc.pc_strTeam = cc.strTeam;
    const size_t iMark = Mark();
    ASSERT_TRUE(_pNetwork->CharacterChange(0, pc));
    EXPECT_EQ(Lines(iMark), cc.astrLines);
    EXPECT_EQ(m_ppl->en_pcCharacter.pc_strName, CTString(cc.strName));
    EXPECT_EQ(m_ppl->en_pcCharacter.pc_strTeam, CTString(cc.strTeam));
  }
}

TEST_F(PlayerUseTest, AppearanceIsReloadedOnlyWhenTheModelNameChanged) {
  PutLook("ModelsMP\\Player\\Ada.amc", "#female#Ada");
  CPlayerCharacter pc = m_ppl->en_pcCharacter;
  // A change of flags alone must not reload the model, which would print a line and sync the
  // weapon.
  SetFlags(pc, PSF_NOQUOTES);
  size_t iMark = Mark();
  _pNetwork->CharacterChange(0, pc);
  EXPECT_TRUE(Lines(iMark).empty()) << "only the flags changed";

  SetModel(pc, "Ada");
  iMark = Mark();
  _pNetwork->CharacterChange(0, pc);
  // The #female# prefix of the look's name sets the gender to 1 and is left out of the printed
  // line.
  EXPECT_EQ(Lines(iMark), (std::vector<std::string>{"Ava^r now appears as Ada\n", "animator: SyncWeapon\n"}));
  EXPECT_EQ(m_ppl->m_iGender, 1);
  EXPECT_NE(m_ppl->m_moRender.GetData(), nullptr);
}

TEST_F(PlayerUseTest, SinglePlayerLoadsTheDefaultLookWhateverIsAsked) {
  // Set after the join, so it is the character change, not the joining, that has to obey it.
  _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 1);
  PutLook("ModelsMP\\Player\\Ada.amc", "#female#Ada");
  CPlayerCharacter pc = m_ppl->en_pcCharacter;
  SetModel(pc, "Ada");
  const size_t iMark = Mark();
  _pNetwork->CharacterChange(0, pc);
  EXPECT_EQ(Lines(iMark, "Ava"), std::vector<std::string>{"Ava^r now appears as Valkor Dax\n"});
  EXPECT_EQ(m_ppl->m_iGender, 0);
  EXPECT_EQ(m_ppl->GetSettings()->GetModelName(), CTString(""));
}

TEST_F(PlayerUseTest, ThirdPersonFlagSwitchesTheViewOnlyFromTheMatchingMode) {
  CPlayerCharacter pc = m_ppl->en_pcCharacter;
  SetFlags(pc, PSF_PREFER3RDPERSON);
  _pNetwork->CharacterChange(0, pc);
  EXPECT_EQ(m_ppl->m_iViewMode, PVT_3RDPERSONVIEW);
  EXPECT_NE(m_ppl->m_pen3rdPersonView, nullptr);

  SetFlags(pc, 0);
  _pNetwork->CharacterChange(0, pc);
  EXPECT_EQ(m_ppl->m_iViewMode, PVT_PLAYEREYES);

  // Asked for while a camera shows: the camera stays.
  m_ppl->m_iViewMode = PVT_SCENECAMERA;
  // The preference is recorded in the character, but the view moves to third person from the
  // player's eyes, not from a camera.
  SetFlags(pc, PSF_PREFER3RDPERSON);
  _pNetwork->CharacterChange(0, pc);
  EXPECT_EQ(m_ppl->m_iViewMode, PVT_SCENECAMERA);

  // Already in third person when the flag comes (the view button got there first): it stays so.
  m_ppl->m_iViewMode = PVT_PLAYEREYES;
  // Brings the flag back to 0 first, so that the change at the end really switches it on.
  SetFlags(pc, 0);
  _pNetwork->CharacterChange(0, pc);
  Press(BUTTON_VIEW_CHANGE);
  ASSERT_EQ(m_ppl->m_iViewMode, PVT_3RDPERSONVIEW);
  SetFlags(pc, PSF_PREFER3RDPERSON);
  _pNetwork->CharacterChange(0, pc);
  // The flag asks for a state and does not toggle, so a view already in third person is not sent
  // back to the eyes.
  EXPECT_EQ(m_ppl->m_iViewMode, PVT_3RDPERSONVIEW);
}

// ---- the end of the game

TEST_F(PlayerUseTest, GameEndGivesTheComputerToTheFirstLocalPlayer) {
  CPlayer *pplRemote = Join(FLOAT3D(3, 0, 0), 1, FALSE, "Bo");
  CPlayer *pplLocal = Join(FLOAT3D(6, 0, 0), 2, TRUE, "Cy");
  // The fixture's player holds slot 0 and would be the first local one. Making it remote leaves
  // slot 2 as the first local player, after two that must be passed over.
  _pNetwork->SetPlayerLocal(0, FALSE);
  // Called on a remote player, to show that the computer goes to a local one whoever reports the
  // end.
  pplRemote->SetGameEnd();
  EXPECT_TRUE(_pNetwork->IsGameFinished());
  EXPECT_EQ(cmp_ppenPlayer, pplLocal);
}

}  // namespace

// ---- leaving: through the engine, with the real life running

class PlayerLeaveTest : public PlayerTest {};

TEST_F(PlayerLeaveTest, DisconnectKeepsTheNameAndThePlayerGoes) {
  // The counted pointer keeps the entity's memory alive after it is deleted, so its flags and name
  // can still be read below.
  CEntityPointer penPlayer = JoinLive(0, "Ava");
  auto *ppl = static_cast<CPlayer *>(penPlayer.ep_pen);
  Ticks(10);
  ASSERT_FALSE(ppl->GetFlags() & ENF_DELETED);
  // A wrong name is planted so that the check after leaving proves the name was copied from the
  // character before the character was cleared.
  ppl->m_strName = "stale";
  ASSERT_TRUE(_pNetwork->LeavePlayer(0));
  EXPECT_EQ(ppl->m_strName, CTString("Ava"));
  EXPECT_EQ(ppl->en_pcCharacter.pc_strName, CTString(""));
  EXPECT_EQ(EventsTo(ppl, EDisconnected::Code).size(), 1u);
  // The player deletes itself while handling its event, so ticks have to pass before the deleted
  // flag and the empty slot are checked.
  Ticks(2);
  EXPECT_TRUE(ppl->GetFlags() & ENF_DELETED);
  EXPECT_EQ(_pNetwork->GetPlayerEntity(0), nullptr);
}
