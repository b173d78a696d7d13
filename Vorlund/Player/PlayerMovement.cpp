// The body of a living player: the state it is in (standing, crouching, swimming, diving, falling), the
// speed it asks the physics for, where body and head turn, and the sounds the body makes on the way.
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>

namespace {

constexpr FLOAT tmTick = (FLOAT)CTimer::TickQuantum;
// Animation and flags of the player model while flying.
constexpr INDEX iFlyAnim = 1;
constexpr ULONG ulFlyAnimFlags = 6;
// Sound flags: body sounds heard around the player; sounds only its own player hears, once or looping.
constexpr SLONG SND_BODY = 2;
constexpr SLONG SND_LOCAL = 0x16;
constexpr SLONG SND_LOCAL_LOOP = 0x17;
constexpr TIME tmSameTime = CTimer::TimeEpsilon;

// Collision boxes of the body states.
constexpr INDEX iBoxStand = 0;
constexpr INDEX iBoxCrouch = 1;
constexpr INDEX iBoxSwim = 2;
constexpr INDEX iBoxDive = 3;

constexpr FLOAT tmFallAfter = 0.5f;     // without ground this long, the player falls
constexpr FLOAT tmNoLeap = 0.5f;        // no leaping this long after leaving or entering water
constexpr FLOAT aHeadFree = 45.0f;      // the head turns this far from the body before the body follows
constexpr FLOAT aSwimDiveDown = -30.0f; // at the surface, looking down at least this steeply dives
constexpr FLOAT tmAirWarning = 20.0f;   // gasping begins with this much air left
constexpr FLOAT tmGaspDelay = 2.0f;

BOOL InWater(PlayerState pst) { return pst == PST_SWIM || pst == PST_DIVE; }
BOOL OnGround(PlayerState pst) { return pst == PST_STAND || pst == PST_CROUCH; }

// (0, 0, f) turned by the pitch: forward motion that goes where the head points.
FLOAT3D PitchedForward(FLOAT f, FLOAT aPitch) {
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, ANGLE3D(0, aPitch, 0));
  return m * FLOAT3D(0, 0, f);
}

}  // namespace

void CPlayer::ActiveActions(const CPlayerAction &paAction) {
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  const BOOL bLocal = _pNetwork->IsPlayerLocal(this);
  const BOOL bCooperative = SP_BOOL(SP_COOPERATIVE);
  FLOAT3D v = paAction.pa_vTranslation;

  // The cheats' multiplier, the knife and the speed power-up make the player faster; outside cooperative
  // games everybody runs faster.
  if (cht_fTranslationMultiplier != 0 && CheatsEnabled()) v *= cht_fTranslationMultiplier;
  CPlayerWeapons *ppw = GetPlayerWeapons();
  if (ppw != nullptr && ppw->m_iCurrentWeapon == WEAPON_KNIFE && !bCooperative) v *= 1.3f;
  // Only across the ground: jumps do not get higher with the power-up.
  if (m_tmValkorSpeed - tmNow > 0 && m_fAutoMoveSpeed == 0) {
    v(1) *= 2.0f;
    v(3) *= 2.0f;
  }
  en_fAcceleration = plr_fMoveAcceleration;
  en_fDeceleration = plr_fMoveDeceleration;
  if (!bCooperative) {
    v(1) *= 1.35f;
    v(3) *= 1.35f;
  }

  // Water decides first; on land, half a second without ground is a fall, and down held a crouch.
  const CWorldTables &wt = GetWorld()->wo_wtTables;
  const ULONG ulDnContent = wt.wt_actContents[(size_t)Clamp(en_iDnContent, 0, CWorldTables::Rows - 1)].ct_ulFlags;
  const ULONG ulUpContent = wt.wt_actContents[(size_t)Clamp(en_iUpContent, 0, CWorldTables::Rows - 1)].ct_ulFlags;
  const BOOL bDnSwimable = (ulDnContent & CTF_SWIMABLE) && en_fImmersionFactor >= 0.5f;
  const BOOL bUpSwimable = (ulUpContent & CTF_SWIMABLE) && en_fImmersionFactor <= 0.99f;
  PlayerState pstWanted;
  if (bDnSwimable || bUpSwimable) {
    m_ulPlayerFlags |= PLF_JUMPALLOWED;
    pstWanted = (en_fImmersionFactor < 0.99f && !bUpSwimable) ? PST_SWIM : PST_DIVE;
  } else {
    if (en_penReference != nullptr) m_fFallTime = 0.0f;
    else m_fFallTime += tmTick;
    if (v(2) < 0.1f) m_ulPlayerFlags |= PLF_JUMPALLOWED;
    if (m_fFallTime >= tmFallAfter) pstWanted = PST_FALL;
    else if (v(2) < -0.01f) pstWanted = PST_CROUCH;
    else pstWanted = PST_STAND;
  }

  // A flying player (the cheats took gravity away) only turns and moves.
  if (!(GetPhysicsFlags() & EPF_TRANSLATEDBYGRAVITY)) {
    SetDesiredRotation(paAction.pa_aRotation);
    StartModelAnim(iFlyAnim, ulFlyAnimFlags);
    SetDesiredTranslation(v);
    return;
  }

  // The new state holds only when its collision box fits.
  const PlayerState pstOld = m_pstState;
  if (pstWanted != pstOld) {
    BOOL bFits;
    if (InWater(pstWanted)) {
      bFits = ChangeCollisionBoxIndexNow(iBoxDive);
      if (bFits) ChangeCollisionBoxIndexWhenPossible(iBoxSwim);
    } else {
      bFits = ChangeCollisionBoxIndexNow(pstWanted == PST_CROUCH ? iBoxCrouch : iBoxStand);
    }
    if (bFits) {
      m_pstState = pstWanted;
      CPlayerAnimator *pan = GetPlayerAnimator();
      FLOAT fEyeHeight = plr_fEyeHeightStand;
      switch (pstWanted) {
        case PST_STAND:
          if (pan != nullptr) {
            if (pstOld == PST_CROUCH) pan->Rise();
            else pan->Stand();
          }
          break;
        case PST_CROUCH:
          fEyeHeight = plr_fEyeHeightCrouch;
          if (pan != nullptr) pan->Crouch();
          break;
        case PST_SWIM:
          fEyeHeight = plr_fEyeHeightSwim;
          m_tmSwimStart = tmNow;
          if (pan != nullptr) pan->Swim();
          break;
        case PST_DIVE:
          fEyeHeight = plr_fEyeHeightDive;
          if (pan != nullptr) pan->Swim();
          break;
        case PST_FALL:
          if (pan != nullptr) pan->Fall();
          break;
      }
      en_plViewpoint.pl_PositionVector(2) = fEyeHeight;
    }
  }

  // Sounds only for a change the box allowed.
  if (m_pstState != pstOld) {
    const PlayerState pstNew = m_pstState;
    if (!InWater(pstOld) && InWater(pstNew)) {
      PlaySound(m_soBody, GenderSound(SOUND_WATER_ENTER), SND_BODY);
    } else if (InWater(pstOld) && !InWater(pstNew)) {
      PlaySound(m_soBody, GenderSound(SOUND_WATER_LEAVE), SND_BODY);
      m_tmOutOfWater = tmNow;
    } else if (InWater(pstOld) && InWater(pstNew)) {
      if (pstNew == PST_DIVE) {
        PlaySound(m_soFootL, GenderSound(SOUND_DIVEIN), SND_BODY);
        if (bLocal) IFeel_PlayEffect("DiveIn");
      } else {
        PlaySound(m_soFootL, GenderSound(SOUND_DIVEOUT), SND_BODY);
      }
      m_bFootToggle = TRUE;
      m_tmLastFootstep = tmNow;
    }
    if (pstOld == PST_FALL && OnGround(pstNew)) {
      PlaySound(m_soFootL, GenderSound(SOUND_LAND), SND_BODY);
      if (bLocal) IFeel_PlayEffect("Land");
    }
    if (pstNew == PST_DIVE) {
      m_soUnderwater.Set3DParameters(50.0f, 10.0f, 0.25f, 1.0f);
      PlaySound(m_soUnderwater, SOUND_UNDERWATER, SND_LOCAL_LOOP);
    } else if (pstOld == PST_DIVE) {
      m_soUnderwater.Stop();
    }
  }

  // The jump the physics started last tick.
  const TIME tmNowExact = _pTimer->CurrentTick();
  if (en_tmJumped <= tmNowExact + tmSameTime && tmNowExact <= en_tmJumped + CTimer::TickQuantum + tmSameTime &&
      en_penReference == nullptr) {
    SetDefaultMouthPitch();
    PlaySound(m_soMouth, GenderSound(SOUND_JUMP), SND_BODY);
    if (bLocal) IFeel_PlayEffect("Jump");
    m_ulPlayerFlags &= ~PLF_JUMPALLOWED;
  }

  // Lighter at the surface, so the body floats there; as heavy as water below it.
  if (m_pstState == PST_SWIM || pstWanted == PST_SWIM || (pstWanted == PST_DIVE && pstWanted != m_pstState)) {
    en_fDensity = 500.0f;
  } else {
    en_fDensity = 1000.0f;
  }

  if (tmNow >= m_tmNextBubbles) {
    if (m_pstState == PST_DIVE) {
      PlaySound(m_soBubbles, SOUND_BUBBLES, SND_LOCAL);
      m_soBubbles.Set3DParameters(25.0f, 5.0f, 2.0f, 0.5f + FRnd());
      SpawnBubbles(5 + INDEX(FRnd() * 5));
    }
    m_tmNextBubbles = tmNow + 5.0f + FRnd();
  }

  // Crouching is slow and cannot jump.
  if (m_pstState == PST_CROUCH) {
    v *= 0.4f;
    v(2) = 0.0f;
  }
  if (m_pstState == PST_DIVE || m_pstState == PST_SWIM) {
    FLOAT aPitch = en_plViewpoint.pl_OrientationAngle(2);
    // At the surface the stroke stays level unless the head looks down steeply.
    if (m_pstState == PST_SWIM && !(aPitch <= aSwimDiveDown)) aPitch = 0.0f;
    const FLOAT f = v(3);
    v(3) = 0.0f;
    v += PitchedForward(f, aPitch);
    v(2) *= 0.5f;
  }
  if ((m_pstState == PST_SWIM && tmNow < m_tmSwimStart + tmNoLeap) || tmNow < m_tmOutOfWater + tmNoLeap) {
    v(2) = 0.0f;
  }
  // Holding up does not jump again.
  if (!(m_ulPlayerFlags & PLF_JUMPALLOWED) && v(2) > 0) v(2) = 0.0f;
  SetDesiredTranslation(v);

  // The head turns by the input; its pitch and banking have limits.
  en_plViewpoint.Rotate_HPB(paAction.pa_aRotation * tmTick);
  RoundViewAngle(en_plViewpoint.pl_OrientationAngle(2), 90.0f);
  RoundViewAngle(en_plViewpoint.pl_OrientationAngle(3), 45.0f);

  // The body: it turns to the head when moving, and follows only past the head's free angle when still.
  FLOAT &aHead = en_plViewpoint.pl_OrientationAngle(1);
  if (v.Length() > 0.1f) {
    SetDesiredRotation(ANGLE3D(aHead / tmTick, 0, 0));
    // The first move after a stand goes where the head looks, not where the body did.
    if (m_ulPlayerFlags & PLF_VIEWROTATIONCHANGED) {
      m_ulPlayerFlags &= ~PLF_VIEWROTATIONCHANGED;
      FLOATmatrix3D m;
      MakeRotationMatrixFast(m, ANGLE3D(aHead, 0, 0));
      SetDesiredTranslation(m * v);
    }
    aHead = 0.0f;
  } else {
    m_ulPlayerFlags |= PLF_VIEWROTATIONCHANGED;
    SetDesiredRotation(ANGLE3D(0, 0, 0));
    if (aHead > aHeadFree) SetDesiredRotation(ANGLE3D((aHead - aHeadFree) / tmTick, 0, 0));
    if (aHead < -aHeadFree) SetDesiredRotation(ANGLE3D((aHead + aHeadFree) / tmTick, 0, 0));
    RoundViewAngle(aHead, aHeadFree);
  }

  // Steps and strokes only when the body both wants to go and goes, so walking into a wall is silent.
  const FLOAT fWanted = GetDesiredTranslation().Length();
  const FLOAT fGoing = en_vCurrentTranslationAbsolute.Length();
  const BOOL bRunning = OnGround(m_pstState) && fWanted > 5 && fGoing > 5;
  const BOOL bWalking = OnGround(m_pstState) && !bRunning && fWanted > 2 && fGoing > 2;
  const BOOL bSwimming = m_pstState == PST_SWIM && fWanted > 2 && fGoing > 2;
  const BOOL bDiving = m_pstState == PST_DIVE && fWanted > 2 && fGoing > 2;

  SLONG idStepL = SOUND_WALK_L, idStepR = SOUND_WALK_R;
  const INDEX iSurface = en_penReference != nullptr ? en_iReferenceSurface : -1;
  if ((ulDnContent & CTF_SWIMABLE) && en_fImmersionFactor >= 0.1f) {
    idStepL = SOUND_WATERWALK_L;
    idStepR = SOUND_WATERWALK_R;
  } else if (iSurface == 9 || iSurface == 13) {
    idStepL = SOUND_WALK_SAND_L;
    idStepR = SOUND_WALK_SAND_R;
  } else if (iSurface == 17 || iSurface == 19 || iSurface == 20) {
    idStepL = SOUND_WALK_GRASS_L;
    idStepR = SOUND_WALK_GRASS_R;
  } else if (iSurface == 18) {
    idStepL = SOUND_WALK_WOOD_L;
    idStepR = SOUND_WALK_WOOD_R;
  } else if (iSurface == 21) {
    idStepL = SOUND_WALK_SNOW_L;
    idStepR = SOUND_WALK_SNOW_R;
  }
  idStepL = GenderSound(idStepL);
  idStepR = GenderSound(idStepR);

  BOOL bStroke = TRUE;
  FLOAT tmDelay = 0.0f;
  if (bRunning) {
    tmDelay = plr_fRunSoundDelay;
  } else if (bWalking) {
    tmDelay = plr_fWalkSoundDelay;
  } else if (bDiving) {
    tmDelay = plr_fDiveSoundDelay;
    idStepL = GenderSound(SOUND_DIVE_L);
    idStepR = GenderSound(SOUND_DIVE_R);
  } else if (bSwimming) {
    tmDelay = plr_fSwimSoundDelay;
    idStepL = GenderSound(SOUND_SWIM_L);
    idStepR = GenderSound(SOUND_SWIM_R);
  } else {
    bStroke = FALSE;
  }
  if (bStroke && tmNow > m_tmLastFootstep + tmDelay) {
    m_tmLastFootstep = tmNow;
    m_bFootToggle = !m_bFootToggle;
    if (m_bFootToggle) PlaySound(m_soFootL, idStepL, SND_BODY);
    else PlaySound(m_soFootR, idStepR, SND_BODY);
  }

  // Gasping for the last of the air.
  const FLOAT tmWithoutAir = (FLOAT)(tmNowExact - en_tmLastBreathed);
  if ((FLOAT)en_tmMaxHoldBreath - tmWithoutAir < tmAirWarning && tmNow > m_tmLastDrownSound + tmGaspDelay) {
    m_tmLastDrownSound = tmNow;
    SetRandomMouthPitch(0.9f, 1.1f);
    PlaySound(m_soMouth, GenderSound(SOUND_DROWN), SND_BODY);
  }

  CPlayerAnimator *pan = GetPlayerAnimator();
  if (pan != nullptr) pan->AnimatePlayer();
}

void CPlayer::SpawnBubbles(INDEX ctBubbles) {
  for (INDEX i = 0; i < ctBubbles; i++) {
    const FLOAT fZ = FRnd() / 10.0f - 0.5f;
    const FLOAT fX = (FRnd() - 0.5f) * 0.25f;
    CPlacement3D plBubble(FLOAT3D(fX, -0.25f, fZ), ANGLE3D(0, 0, 0));
    plBubble.RelativeToAbsolute(en_plViewpoint);
    plBubble.RelativeToAbsolute(GetPlacement());
    const FLOAT fSpeedZ = (FRnd() - 0.5f) * 0.25f;
    const FLOAT fSpeedY = (FRnd() - 0.5f) * 0.25f;
    const FLOAT fSpeedX = (FRnd() - 0.5f) * 0.25f;
    AddBouble(plBubble.pl_PositionVector, FLOAT3D(fSpeedX, fSpeedY, fSpeedZ));
  }
}

void CPlayer::PlayPowerUpSound() {
  m_soPowerUpBeep.Set3DParameters(50.0f, 10.0f, 4.0f, 1.0f);
  PlaySound(m_soPowerUpBeep, SOUND_POWERUP_BEEP, SND_LOCAL);
}
