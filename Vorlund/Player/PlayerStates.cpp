// The player's life as a state machine: start-up and companions, the event loop it stays in, death and
// rebirth, level changes, the end of the game and leaving after a disconnection.
#include <Engine/Base/StringVar.h>
#include <Engine/Render/ForceFeedback.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Movers/Bouncer.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerAppearance.h>
#include <Vorlund/Projectiles/Flame.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/View/PlayerView.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <ctime>

namespace {
// The level change is over: the new level's statistics are taken and the player plays again.
void EndLevelChange(CPlayer &pl) {
  // Shared ending of WorldChange and FinishLevelChange. It brings back PLF_INITIALIZED, which
  // EPreLevelChange took away, so GetModelForRendering uses the render model again.
  pl.UpdateLevelStats();
  pl.m_ulPlayerFlags |= PLF_INITIALIZED;
  pl.m_ulPlayerFlags &= ~PLF_CHANGINGLEVEL;
}
}  // namespace

// First step of the machine: it gives the entity a body, then waits 0.2 s before
// WaitBeforeCompanions goes on.
BOOL CPlayer::Main(const CEntityEvent &__eeInput) {
  m_iStartTime = (INDEX)_pTimer->GetCalendarSecond();
  m_iUnreadMessages = 0;
  SetFlags(GetFlags() | ENF_NOTIFYLEVELCHANGE | ENF_CROSSESLEVELS);
  InitAsEditorModel();
  CTString strAppearance;
  SetPlayerAppearance(GetModelObject(), nullptr, strAppearance, FALSE);
  // The character is validated before the render model is dressed from it; the text of that second
  // call is what ParseGender reads.
  ValidateCharacter();
  SetPlayerAppearance(&m_moRender, &en_pcCharacter, strAppearance, FALSE);
  ParseGender(strAppearance);
  // Without a body there is nothing to play with: the machine ends here.
  if (GetModelObject()->GetData() == nullptr) return vl::Done(*this, EVoid());
  ModelChangeNotify();
  return vl::WaitFor(*this, 0.2f, stWaitBeforeCompanions);
}

// Waits a moment so that the player's slot and character settle before the companions are made.
BOOL CPlayer::WaitBeforeCompanions(const CEntityEvent &__eeInput) {
  // No weapons or animator exist yet, so the player has only itself to destroy.
  if (__eeInput.Is<EDisconnected>()) {
    Destroy();
    return vl::Done(*this, EVoid());
  }
  return vl::OnTimer(*this, __eeInput, stCreateCompanions);
}

BOOL CPlayer::CreateCompanions(const CEntityEvent &__eeInput) {
  // A prediction copy must not make companions of its own.
  if (GetFlags() & ENF_PREDICTOR) {
    Destroy();
    return vl::Done(*this, EVoid());
  }
  SwitchToModel();
  // From here the player counts as in play, and Write_t refuses such a player without weapons or
  // an animator. Both are therefore made within this same step.
  m_ulPlayerFlags |= PLF_INITIALIZED;
  en_tmMaxHoldBreath = 60.0f;
  en_fDensity = 1000.0f;
  ModelChangeNotify();

  m_penPlayerWeapons = CreateEntity(GetPlacement(), CLASS_WEAPONS);
  EWeaponsInit eInitWeapons;
  eInitWeapons.penOwner = this;
  m_penPlayerWeapons->Initialize(eInitWeapons);

  m_penPlayerAnimator = CreateEntity(GetPlacement(), CLASS_ANIMATOR);
  EAnimatorInit eInitAnimator;
  eInitAnimator.penPlayer = this;
  m_penPlayerAnimator->Initialize(eInitAnimator);

  m_soMouth.Set3DParameters(50.0f, 10.0f, 1.0f, 1.0f);
  m_soFootL.Set3DParameters(20.0f, 2.0f, 1.0f, 1.0f);
  m_soFootR.Set3DParameters(20.0f, 2.0f, 1.0f, 1.0f);
  m_soBody.Set3DParameters(25.0f, 5.0f, 1.0f, 1.0f);
  m_soMessage.Set3DParameters(25.0f, 5.0f, 1.0f, 1.0f);
  m_soSniperZoom.Set3DParameters(25.0f, 5.0f, 1.0f, 1.0f);

  SetupLightSource();
  try {
    // A missing animation file costs only a warning; the player goes on into the loop.
    m_aoLightAnimation.SetData_t(CTFILENAME("Animations\\BasicEffects.ani"));
  } catch (const CEngineError &err) {
    WarningMessage(TRANS("Cannot load Animations\\BasicEffects.ani: %s"), err.what());
  }
  PlayLightAnim(PLA_LIGHTOFF, AOF_ONCE);

  // The loop receives EBegin first and answers it with FirstInit, which places the player.
  return vl::WaitForEvents(*this, stEventLoop);
}

// The event loop: the player stays here for its whole life; its other procedures run on top of it.
BOOL CPlayer::EventLoop(const CEntityEvent &__eeInput) {
  // TRUE means the event is used up, FALSE that it was not handled. Procedures called from here
  // see events first, and those they answer with FALSE come down to this switch.
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: Call(stFirstInit, TRUE, EVoid()); return TRUE;
    // Arrives as the result of a finished death, from ReturnForRebirth, so the rebirth runs after
    // the death procedure has ended and not on top of it.
    case ERebirth::Code: Call(stRebirth, TRUE, EVoid()); return TRUE;
    case EVENTCODE_EDamage: Call(stWounded, TRUE, __eeInput); return TRUE;
    case EVENTCODE_EDeath: Call(stDeath, TRUE, __eeInput); return TRUE;
    case EVENTCODE_EPreLevelChange:
      // Without PLF_LEVELSTARTED the next TeleportPlayer takes a new start time. PLF_CHANGINGLEVEL
      // stays on until the new level has been entered.
      m_ulPlayerFlags &= ~(PLF_INITIALIZED | PLF_LEVELSTARTED);
      m_ulPlayerFlags |= PLF_CHANGINGLEVEL;
      return TRUE;
    case EVENTCODE_EPostLevelChange:
      // Calling the change ends a chain still running; its markers are the old level's.
      if (m_penCurrentActionMarker != nullptr) EndAutoActions();
      // A single player takes the normal route even when dead; others who are dead are reborn in
      // the new level.
      if (SP_BOOL(SP_SINGLE_PLAYER) || (GetFlags() & ENF_ALIVE)) {
        Call(stWorldChange, TRUE, EVoid());
      } else {
        Call(stWorldChangeDead, TRUE, EVoid());
      }
      return TRUE;
    case EVENTCODE_EBreath: {
      SetDefaultMouthPitch();
      const FLOAT fBreath = __eeInput.As<EBreath>().fBreathDelay;
      // Longer breath delays choose a higher sound: 0.1 plays the first, 0.5 the second, and 0.8
      // or more the third.
      const SLONG idSound = fBreath < 0.2f ? SOUND_INHALE0 : (fBreath < 0.8f ? SOUND_INHALE1 : SOUND_INHALE2);
      PlaySound(m_soMouth, GenderSound(idSound), SOF_3D);
      return TRUE;
    }
    case EVENTCODE_ETouch: {
      CEntity *penOther = __eeInput.As<ETouch>().penOther;
      if (penOther != nullptr && penOther->IsOfClass(vl::names::Bouncer)) {
        JumpFromBouncer(this, penOther);
        SetDefaultMouthPitch();
        PlaySound(m_soMouth, GenderSound(SOUND_JUMP), SOF_3D);
        if (_pNetwork->IsPlayerLocal(this)) IFeel_PlayEffect("Jump");
      }
      return TRUE;
    }
    case ECameraStart::Code:
      m_penActiveCamera = __eeInput.As<ECameraStart>().penCameraEntity;
      // While an action marker leads the player, its movement is left running; otherwise the body
      // stops for the camera.
      if (m_penCurrentActionMarker == nullptr) {
        SetDesiredRotation(ANGLE3D(0, 0, 0));
        SetDesiredTranslation(FLOAT3D(0, 0, 0));
      }
      if (m_penPlayerWeapons != nullptr) m_penPlayerWeapons->SendEvent(EReleaseWeapon());
      return TRUE;
    case ECameraStop::Code:
      // A stop from a camera that has since been replaced must not end the newer one.
      if (__eeInput.As<ECameraStop>().penCameraEntity == m_penActiveCamera) m_penActiveCamera = nullptr;
      return TRUE;
    case EAutoAction::Code:
      // Stored before the call, because the procedure is started with an empty event and can learn
      // the marker only from this member.
      m_penCurrentActionMarker = __eeInput.As<EAutoAction>().penStartMarker;
      Call(stDoAutoActions, TRUE, EVoid());
      return TRUE;
    case EDisconnected::Code:
      // Drops a pending timer before the machine moves on to the step that destroys the player.
      UnsetTimer();
      return vl::GoOn(*this, stLeaveAfterDisconnection);
    case EWeaponChanged::Code:
      // A zoom belongs to the weapon that was just put away, so the state, the sound and the force
      // feedback end together.
      if (CPlayerWeapons *ppw = GetPlayerWeapons()) ppw->m_bSniperZoomed = FALSE;
      m_ulPlayerFlags &= ~PLF_ISZOOMING;
      PlaySound(m_soSniperZoom, SOUND_SILENCE, SOF_3D);
      if (_pNetwork->IsPlayerLocal(this)) IFeel_StopEffect("SniperZoom");
      return TRUE;
    case EEnd::Code: return TRUE;
    case EReceiveScore::Code: {
      const INDEX iPoints = __eeInput.As<EReceiveScore>().iPoints;
      m_psLevelStats.ps_iScore = vl::SaturatedSum(m_psLevelStats.ps_iScore, iPoints);
      m_psGameStats.ps_iScore = vl::SaturatedSum(m_psGameStats.ps_iScore, iPoints);
      // Mana grows by a share of the points: with a transfer of 0.5, 200 points add 100 mana. The
      // score takes the points in full.
      m_iMana = vl::SaturatedIndex(m_iMana + iPoints * SP_FLOAT(SP_MANA_TRANSFER));
      CheckHighScore();
      return TRUE;
    }
    case EKilledEnemy::Code:
      m_psLevelStats.ps_iKills += 1;
      m_psGameStats.ps_iKills += 1;
      return TRUE;
    case ESecretFound::Code:
      m_psLevelStats.ps_iSecrets += 1;
      m_psGameStats.ps_iSecrets += 1;
      return TRUE;
    case ECenterMessage::Code: {
      const ECenterMessage &eMsg = __eeInput.As<ECenterMessage>();
      m_strCenterMessage = eMsg.strMessage;
      m_tmCenterMessageEnd = _pTimer->CurrentTick() + eMsg.tmLength;
      if (eMsg.mssSound == MSS_INFO) {
        m_soMessage.Set3DParameters(25.0f, 5.0f, 1.0f, 1.0f);
        PlaySound(m_soMessage, SOUND_INFO, SOF_3D | SOF_VOLUMETRIC | SOF_LOCAL);
      }
      return TRUE;
    }
    case EComputerMessage::Code:
      ReceiveComputerMessage(__eeInput.As<EComputerMessage>().fnmMessage, CMF_ANALYZE);
      return TRUE;
    case EVoiceMessage::Code: SayVoiceMessage(__eeInput.As<EVoiceMessage>().fnmMessage); return TRUE;
    default: return FALSE;
  }
}

// Leaving: the keys go to a player who stays, then the player and everything it owns go.
BOOL CPlayer::LeaveAfterDisconnection(const CEntityEvent &__eeInput) {
  if (!(GetFlags() & ENF_PREDICTOR) && GetKeys() != 0) {
    CEntity *penHeir = nullptr;
    for (INDEX i = 0; i < GetMaxPlayers(); i++) {
      CEntity *pen = GetPlayerEntity(i);
      // The loop does not stop at the first match, so the living player in the highest slot
      // inherits.
      if (pen != nullptr && pen != this && (pen->GetFlags() & ENF_ALIVE) && !(pen->GetFlags() & ENF_DELETED)) {
        penHeir = pen;
      }
    }
    if (CPlayer *pplHeir = dynamic_cast<CPlayer *>(penHeir)) {
      CPrintF(TRANS("%s leaving, all keys transfered to %s\n"), m_strName.c_str(), pplHeir->GetPlayerName().c_str());
      // Combined with OR, so the heir keeps its own keys and a key both had counts once.
      pplHeir->SetKeys(pplHeir->GetKeys() | GetKeys());
    }
  }
  // The flash reads the player's placement and box, so it comes before the destruction. The
  // companions go before the player that holds the pointers to them.
  SpawnTeleport();
  if (m_penPlayerWeapons != nullptr) m_penPlayerWeapons->Destroy();
  if (m_penPlayerAnimator != nullptr) m_penPlayerAnimator->Destroy();
  if (m_penViewEntity != nullptr) m_penViewEntity->Destroy();
  if (m_pen3rdPersonView != nullptr) m_pen3rdPersonView->Destroy();
  Destroy();
  return vl::Done(*this, EVoid());
}

BOOL CPlayer::FirstInit(const CEntityEvent &__eeInput) {
  m_bUseHeldForZoom = FALSE;
  // Death stores the chosen view in m_iPrevViewMode before the death view replaces it; this brings
  // it back.
  m_iViewMode = m_iPrevViewMode;
  // Clearing the pointer matters as much as ending the view: Death makes a new one only when it is
  // null.
  if (m_penViewEntity != nullptr) {
    m_penViewEntity->SendEvent(EEnd());
    m_penViewEntity = nullptr;
  }
  // TeleportPlayer, at the end of InitializePlayer, looks for the checkpoint in the music holder,
  // so that has to be found first.
  FindMusicHolder();
  UpdateLevelStats();
  InitializePlayer();
  ReceiveComputerMessage(CTFILENAME("Data\\Messages\\Statistics\\Statistics.txt"), CMF_READ);
  if (GetSettings()->ps_ulFlags & PSF_PREFER3RDPERSON) ChangePlayerView();
  return vl::Done(*this, EVoid());
}

BOOL CPlayer::Rebirth(const CEntityEvent &__eeInput) {
  m_bUseHeldForZoom = FALSE;
  m_iViewMode = m_iPrevViewMode;
  // A respawn in place keeps the weapons, since TeleportPlayer hands out none on that path.
  if (!(m_ulPlayerFlags & PLF_RESPAWNINPLACE)) {
    if (CPlayerWeapons *ppw = GetPlayerWeapons()) ppw->ClearWeapons();
  }
  if (m_penViewEntity != nullptr) {
    m_penViewEntity->SendEvent(EEnd());
    m_penViewEntity = nullptr;
  }
  // A fire from the last life is told to stop at once, so it does not burn on the reborn player.
  if (CEntity *penFlame = GetChildOfClass(vl::names::Flame)) {
    EStopFlaming eStop;
    eStop.m_bNow = TRUE;
    penFlame->SendEvent(eStop);
  }
  FindMusicHolder();
  InitializePlayer();
  return vl::Done(*this);
}

// Damage is taken in ReceiveDamage; the event only reports it.
BOOL CPlayer::Wounded(const CEntityEvent &__eeInput) {
  return vl::Done(*this, EVoid());
}

// Silences the weapons, settles score and messages, turns the body into a corpse with its own
// view, and then waits for the respawn. The weapons entity may be null, hence the repeated tests.
BOOL CPlayer::Death(const CEntityEvent &__eeInput) {
  const EDeath &eDeath = __eeInput.As<EDeath>();
  CPlayerWeapons *ppw = GetPlayerWeapons();
  const BOOL bLocal = _pNetwork->IsPlayerLocal(this);

  if (m_penPlayerWeapons != nullptr) m_penPlayerWeapons->SendEvent(EReleaseWeapon());
  if (bLocal) {
    IFeel_StopEffect("ChainsawFire");
    IFeel_StopEffect("FlamethrowerFire");
    IFeel_StopEffect("ChainsawIdle");
    IFeel_StopEffect("SniperZoom");
    IFeel_StopEffect("Minigun_rotate");
  }

  m_ulPlayerFlags &= ~PLF_ISZOOMING;
  if (ppw != nullptr) {
    ppw->m_bSniperZoomed = FALSE;
    // Current and last field of view get the same value, so no change of zoom is left between
    // them.
    ppw->m_fSniperFOV = ppw->m_fSniperUnzoomedFOV;
    ppw->m_fSniperFOVLast = ppw->m_fSniperFOV;
  }
  PlaySound(m_soSniperZoom, SOUND_SILENCE, SOF_3D);
  PlaySound(m_soWeaponSwitch, SOUND_SILENCE, SOF_3D);
  if (ppw != nullptr) ppw->m_fMinigunAngleLast = ppw->m_fMinigunAngle;

  // A prediction copy changes nothing that others see.
  if (!SP_BOOL(SP_SINGLE_PLAYER) && !(GetFlags() & ENF_PREDICTOR)) {
    if (SP_BOOL(SP_COOPERATIVE)) {
      PrintPlayerDeathMessage(this, eDeath);
      CheckDeathForRespawnInPlace(eDeath);
      m_psLevelStats.ps_iDeaths += 1;
      m_psGameStats.ps_iDeaths += 1;
    } else {
      PrintPlayerDeathMessage(this, eDeath);
      CEntity *penKiller = eDeath.eLastDamage.penInflictor;
      // A player who killed itself gives null here and is treated like one killed by the world.
      CPlayer *pplKiller = penKiller != this ? vl::OfClass<CPlayer>(penKiller) : nullptr;
      if (pplKiller != nullptr) {
        EReceiveScore eScore;
        // The victim's mana is the prize. The killer's event loop adds it to the score and turns a
        // share of it into mana.
        eScore.iPoints = m_iMana;
        pplKiller->SendEvent(eScore);
        pplKiller->SendEvent(EKilledEnemy());
      } else {
        // Without a killer the player pays for its own death: with 100 mana it loses 100 points
        // and one kill.
        m_psLevelStats.ps_iScore -= m_iMana;
        m_psGameStats.ps_iScore -= m_iMana;
        m_psLevelStats.ps_iKills -= 1;
        m_psGameStats.ps_iKills -= 1;
      }
      if (!SP_BOOL(SP_USE_FRAGS)) {
        if (pplKiller != nullptr) {
          CPrintF(TRANS("  %s: +%d points\n"), pplKiller->GetPlayerName().c_str(), (int)m_iMana);
        } else {
          CPrintF(TRANS("  %s: -%d points\n"), GetPlayerName().c_str(), (int)m_iMana);
        }
      }
      m_psLevelStats.ps_iDeaths += 1;
      m_psGameStats.ps_iDeaths += 1;
    }
  }

  // Has to come before WaitForRespawn, which switches to the automatic view on entry.
  m_iPrevViewMode = m_iViewMode;
  SetFlags(GetFlags() & ~ENF_ALIVE);
  SetDesiredTranslation(FLOAT3D(0, 0, 0));
  SetDesiredRotation(ANGLE3D(0, 0, 0));
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->RemoveWeapon();
  if (m_penPlayerWeapons != nullptr) m_penPlayerWeapons->SendEvent(EStop());
  if (!SP_BOOL(SP_COOPERATIVE) && ppw != nullptr) ppw->DropWeapon();

  // Body and head animations of the fall, by where and how the player died.
  INDEX iAnimBody, iAnimHead;
  const INDEX dmtLast = eDeath.eLastDamage.dmtType;
  if (m_pstState == PST_SWIM || m_pstState == PST_DIVE) {
    iAnimBody = 19;
    iAnimHead = 33;
  } else if (dmtLast == DMT_SPIKES) {
    iAnimBody = 25;
    iAnimHead = 39;
  } else if (dmtLast == DMT_ABYSS) {
    iAnimBody = 30;
    iAnimHead = 56;
  } else {
    // A negative product means the blow pushed against the facing direction. A size of 10 or more
    // picks the strong fall: -12 gives body 21 and head 35, while 4 gives 24 and 38.
    const FLOAT fDot = GetHeadingDirection(0) % m_vDamageImpulse;
    const BOOL bStrong = Abs(fDot) >= 10.0f;
    if (fDot < 0) {
      iAnimBody = bStrong ? 21 : 22;
      iAnimHead = bStrong ? 35 : 36;
    } else {
      iAnimBody = bStrong ? 23 : 24;
      iAnimHead = bStrong ? 37 : 38;
    }
  }
  en_plViewpoint.pl_OrientationAngle = ANGLE3D(0, 0, 0);
  StartModelAnim(iAnimBody, AOF_ONCE);
  if (CAttachmentModelObject *pamo = GetModelObject()->GetAttachmentModel(0)) {
    pamo->amo_moModelObject.PlayAnim(iAnimHead, AOF_ONCE);
  }
  SetPhysicsFlags(EPF_CORPSE);
  SetCollisionFlags(ECF_CORPSE);
  en_fDensity = 400.0f;

  SetDefaultMouthPitch();
  if (m_pstState == PST_DIVE) {
    PlaySound(m_soMouth, GenderSound(SOUND_DEATHWATER), SOF_3D);
    if (bLocal) IFeel_PlayEffect("DeathWater");
  } else {
    PlaySound(m_soMouth, GenderSound(SOUND_DEATH), SOF_3D);
    if (bLocal) IFeel_PlayEffect("Death");
  }

  // The death view is made once per life. After a fall into the abyss it stays where it is.
  if (m_penViewEntity == nullptr) {
    m_penViewEntity = CreateEntity(GetPlacement(), CLASS_PLAYER_VIEW);
    EViewInit eInitView;
    eInitView.penPlayer = this;
    eInitView.penOther = nullptr;
    eInitView.eViewType = VT_PLAYERDEATH;
    eInitView.bStayInPlace = dmtLast == DMT_ABYSS;
    m_penViewEntity->Initialize(eInitView);
  }

  if (ShouldBlowUp()) BlowUp();
  else LeaveStain(TRUE);

  // Asking for a respawn stays closed until the 1.2 s have passed and WaitForRespawn sets this to
  // 1.
  m_iRespawnReadiness = 0;
  return vl::WaitFor(*this, 1.2f, stWaitForRespawn);
}

// Dead: after a moment the respawn is allowed; EEnd (sent once it is asked for) ends the death.
BOOL CPlayer::WaitForRespawn(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) {
    m_iViewMode = PVT_PLAYERAUTOVIEW;
    return TRUE;
  }
  switch (__eeInput.ee_slEvent) {
    case EEnd::Code:
      // A prediction copy swallows the event and stays dead, so it never starts a rebirth of its
      // own.
      if (GetFlags() & ENF_PREDICTOR) return TRUE;
      UnsetTimer();
      return vl::GoOn(*this, stReturnForRebirth);
    case EVENTCODE_EDamage:
      // A corpse can still slide into the abyss; its view then stops following, as it does for a
      // death there.
      if (__eeInput.As<EDamage>().dmtType == DMT_ABYSS) {
        if (CPlayerView *ppv = vl::DerivedOf<CPlayerView>(m_penViewEntity)) ppv->m_bStayInPlace = TRUE;
      }
      if (ShouldBlowUp()) BlowUp();
      return TRUE;
    // Passed on, a second death would make the loop start the death procedure again on top of this
    // one.
    case EVENTCODE_EDeath: return TRUE;
    case EAutoAction::Code: {
      if (SP_BOOL(SP_COOPERATIVE) && !SP_BOOL(SP_SINGLE_PLAYER)) {
        auto *ppam = dynamic_cast<CPlayerActionMarker *>(__eeInput.As<EAutoAction>().penStartMarker.ep_pen);
        // Of the action markers, only a teleport concerns the dead, and it keeps them with their
        // group in cooperative games.
        if (ppam != nullptr && ppam->m_paaAction == PAA_TELEPORT) TeleportToAutoMarker(ppam);
      }
      return TRUE;
    }
    // These still count for the dead, so they go down to the event loop, which handles score,
    // level change and leaving.
    case EReceiveScore::Code:
    case EKilledEnemy::Code:
    case EVENTCODE_EPreLevelChange:
    case EVENTCODE_EPostLevelChange:
    case EDisconnected::Code: return FALSE;
  }
  // The timer only lets Fire ask for the respawn: the wait goes on, and takes every other event.
  vl::OnTimer(*this, __eeInput, [&] {
    m_iRespawnReadiness = 1;
    return TRUE;
  });
  // The timer's result is not used, because the wait goes on in either case.
  return TRUE;
}

// Ends the whole death procedure with ERebirth as its result, which the event loop answers by
// calling Rebirth.
BOOL CPlayer::ReturnForRebirth(const CEntityEvent &__eeInput) { return vl::Done(*this, ERebirth()); }

BOOL CPlayer::WorldChange(const CEntityEvent &__eeInput) {
  if (SP_BOOL(SP_SINGLE_PLAYER)) {
    // Marks the level as visited for the game's level list.
    SaveStringVar(GetWorld()->GetFileName().NoExt() + ".vis", "1");
  }
  FindMusicHolder();
  // TeleportPlayer builds the marker name from this group, so it must be set before the call.
  m_strStartGroup = _strWorldLinkGroup;
  TeleportPlayer(_wltWorldLinkType);
  SetupLightSource();
  if (CPlayerWeapons *ppw = GetPlayerWeapons()) {
    ppw->m_fSniperFOV = ppw->m_fSniperUnzoomedFOV;
    ppw->m_fSniperFOVLast = ppw->m_fSniperFOV;
    ppw->m_bSniperZoomed = FALSE;
  }
  m_ulPlayerFlags &= ~PLF_ISZOOMING;
  PlaySound(m_soWeaponSwitch, SOUND_SILENCE, SOF_3D);
  // Comes last, because TeleportPlayer needs PLF_CHANGINGLEVEL still set to ignore the checkpoint.
  EndLevelChange(*this);
  return vl::Done(*this, EVoid());
}

// Dead in a multi-player game when the level changed: born again in the new level.
BOOL CPlayer::WorldChangeDead(const CEntityEvent &__eeInput) {
  // The stored place belongs to the old level and means nothing in the new one.
  m_ulPlayerFlags &= ~PLF_RESPAWNINPLACE;
  FindMusicHolder();
  return vl::GoOn(*this, stCallRebirth);
}

BOOL CPlayer::CallRebirth(const CEntityEvent &__eeInput) {
  // Runs Rebirth as a called procedure and continues with FinishLevelChange when it is done.
  return vl::CallThen(*this, __eeInput, stRebirth, stFinishLevelChange);
}

BOOL CPlayer::FinishLevelChange(const CEntityEvent &__eeInput) {
  // Rebirth does not set up the light, so it is done here, as WorldChange does for the living.
  SetupLightSource();
  EndLevelChange(*this);
  return vl::Done(*this, EVoid());
}

// Stops the player, puts it in a closing pose and marks the game as ended. It then waits without a
// timer, so nothing here leads back to play.
BOOL CPlayer::TheEnd(const CEntityEvent &__eeInput) {
  if (!_pNetwork->IsPlayingDemo() && SP_BOOL(SP_SINGLE_PLAYER)) _pShell->Execute("gam_iRecordHighScore=0;");
  if (SP_Difficulty() == GD_VALKOR) _pShell->Execute("dax_bMorvaneActivated=1;");
  if (m_penPlayerWeapons != nullptr) m_penPlayerWeapons->SendEvent(EReleaseWeapon());
  SetFlags(GetFlags() & ~ENF_ALIVE);
  SetDesiredTranslation(FLOAT3D(0, 0, 0));
  SetDesiredRotation(ANGLE3D(0, 0, 0));
  StartModelAnim(1, AOF_ONCE);
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->BodyAnimationTemplate(52, 1, 13, 23, AOF_LOOPING | AOF_NORESTART);
  en_plViewpoint.pl_OrientationAngle = ANGLE3D(0, 0, 0);
  m_bEndOfGame = TRUE;
  SetGameEnd();
  return vl::WaitForEvents(*this, stWaitForever);
}

// The game is over: the player stays here; only the score and messages still reach the loop.
BOOL CPlayer::WaitForever(const CEntityEvent &__eeInput) {
  // FALSE lets the event down to the loop. The rest, damage and level changes included, is used up
  // here, so the ended player can no longer be hurt, die or be reborn.
  switch (__eeInput.ee_slEvent) {
    case EReceiveScore::Code:
    case EKilledEnemy::Code:
    case ECenterMessage::Code: return FALSE;
    default: return TRUE;
  }
}

// Never reached: the wait before it takes every event that does not go down to the loop.
BOOL CPlayer::ReturnFromTheEnd(const CEntityEvent &__eeInput) {
  return vl::Done(*this, EVoid());
}
