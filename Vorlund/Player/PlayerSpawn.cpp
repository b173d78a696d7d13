// Placing a player at a start marker (first start, rebirth, level change), equipping it from the
// marker, the end-of-level record, the teleport flash and the cooperative respawn-in-place.
#include <Vorlund/Common/Finite.h>
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Effects/BasicEffect.h>
#include <Vorlund/Logic/MessageHolder.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerAppearance.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/Player/PlayerMarker.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <vector>

// Raised by TeleportPlayer together with cmp_ppenPlayer, when the start marker of a local single
// player asks to begin in the computer.
BOOL cmp_bInitialStart = FALSE;

namespace {

// The eyes' height over the feet at every placement.
constexpr FLOAT plr_fViewHeightStand = 1.9f;

// Compares pointers slot by slot. An entity found in no slot gives 0, the same as the first
// player, so the result can be used as an index but does not prove that the entity is a player.
INDEX PlayerIndexOf(const CEntity *pen) {
  for (INDEX i = 0; i < CEntity::GetMaxPlayers(); i++) {
    if (CEntity::GetPlayerEntity(i) == pen) return i;
  }
  return 0;
}

CEntity *EntityNamed(const CTString &strName) {
  CEntity *pen = nullptr;
  _pNetwork->GetEntityWithName(strName, 0, pen);
  return pen;
}

// Null, deleted and foreign entities all come back as null, so the marker search in TeleportPlayer
// needs a single test before it falls back to the next candidate.
CPlayerMarker *AsPlayerMarker(CEntity *pen) {
  return pen != nullptr && !pen->IsDeleted() ? dynamic_cast<CPlayerMarker *>(pen) : nullptr;
}

FLOAT3D AnglesAsVector(const ANGLE3D &a) { return FLOAT3D(a(1), a(2), a(3)); }

// A start marker with its distance to the nearest player, for the deathmatch choice.
struct MarkerDistance {
  CPlayerMarker *md_ppm;
  FLOAT md_fDistance;
};

// Farthest from the players first.
int CompareMarkerDistances(const void *pv0, const void *pv1) {
  // A negative result puts the first element in front: distances 40 and 10 give -1, so the marker
  // at 40 leads. Equal distances give 0, and qsort promises no order between those.
  const FLOAT f0 = static_cast<const MarkerDistance *>(pv0)->md_fDistance;
  const FLOAT f1 = static_cast<const MarkerDistance *>(pv1)->md_fDistance;
  if (f0 > f1) return -1;
  if (f0 < f1) return +1;
  return 0;
}

}  // namespace

// Replaces a two-digit episode and level number by its 1-based place in the table: 10 becomes 1,
// 21 becomes 7 and 33 becomes 13. A number that is not in the table becomes -1.
void CPlayer::RemapLevelNames(INDEX &iLevel) {
  static const INDEX aiNumbers[] = {10, 11, 12, 13, 14, 15, 21, 22, 23, 24, 31, 32, 33};
  for (INDEX i = 0; i < (INDEX)(sizeof(aiNumbers) / sizeof(aiNumbers[0])); i++) {
    if (aiNumbers[i] == iLevel) {
      iLevel = i + 1;
      return;
    }
  }
  iLevel = -1;
}

// In cooperative games the slots form a grid, four to a row and 2 units apart, so players sent to
// one marker do not overlap: slot 0 gets (-3, 0.1, -3), slot 5 gets (-1, 0.1, -1). The 0.1 lifts
// the feet off the marker in both cases.
FLOAT3D CPlayer::GetTeleportingOffset() {
  if (SP_BOOL(SP_COOPERATIVE) && !SP_BOOL(SP_SINGLE_PLAYER)) {
    const INDEX i = PlayerIndexOf(this);
    return FLOAT3D(2.0f * (FLOAT)(i % 4) - 3.0f, 0.1f, 2.0f * (FLOAT)(i / 4) - 3.0f);
  }
  return FLOAT3D(0, 0.1f, 0);
}

// Shared by FirstInit and Rebirth: it resets what belongs to one life, then leaves the place,
// health and equipment to TeleportPlayer at the end.
void CPlayer::InitializePlayer() {
  en_plViewpoint = CPlacement3D(FLOAT3D(0, plr_fViewHeightStand, 0), ANGLE3D(0, 0, 0));
  // Both ends of the interpolation in GetModelForRendering become equal, so the view does not
  // slide over from where the last life left it.
  en_plLastViewpoint = en_plViewpoint;

  // TeleportPlayer still needs these three bits: without PLF_LEVELSTARTED a rebirth would restart
  // the level clock, and without PLF_RESPAWNINPLACE it would go to a marker. The others are
  // cleared, PLF_CHANGINGLEVEL among them, so a rebirth may use the checkpoint.
  m_ulPlayerFlags &= PLF_INITIALIZED | PLF_LEVELSTARTED | PLF_RESPAWNINPLACE;
  m_fFallTime = 0;
  m_pstState = PST_STAND;
  m_fWoundAmount = 0;
  m_tmLastWound = 0;
  m_tmInvisibility = 0;
  m_tmInvulnerability = 0;
  m_tmValkorDamage = 0;
  m_tmValkorSpeed = 0;

  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->Initialize();
  if (m_penPlayerWeapons != nullptr) m_penPlayerWeapons->SendEvent(EStart());
  Particles_AfterBurner_Prepare(this);

  SetPhysicsFlags(EPF_WALKER_BREATHING);
  SetCollisionFlags(ECF_PLAYER);
  SetFlags(GetFlags() | ENF_ALIVE);
  StartModelAnim(1, AOF_LOOPING);

  TeleportPlayer(WLT_FIXED);
}

// Picks a marker, settles health, messages and weapons from it, moves the player there and then
// rebuilds its look. The link type decides the final place and, for a named start group, whether
// health is topped up or carried over.
void CPlayer::TeleportPlayer(WorldLinkType wltType) {
  // The level counts as visited when its file name starts with an episode and a level digit.
  {
    const CTString strFile = GetWorld()->GetFileName().FileName();
    int iEpisode = -1, iLevel = -1;
    // "2_3_Name" gives 2 and 3, thus 23, which is remapped to 9 and sets bit 8. When nothing
    // matches, both stay -1, the sum is -11 and the remapping gives -1, so no bit is set.
    sscanf(strFile.c_str(), "%01d_%01d_", &iEpisode, &iLevel);
    INDEX iNumber = iEpisode * 10 + iLevel;
    RemapLevelNames(iNumber);
    if (iNumber > 0) SP_SetVisitedLevels(SP_ULONG(SP_VISITED_LEVELS) | (1ul << (iNumber - 1)));
  }

  // Out of the way first, so the player does not stand in its own start place.
  const CPlacement3D plOld = GetPlacement();
  // Every slot has its own parking place, 100 units from the next: slot 3 waits at x = 32300. The
  // old placement has to be read before this move, because a relative link is worked out from it.
  const INDEX iPlayer = PlayerIndexOf(this);
  Teleport(CPlacement3D(FLOAT3D(32000.0f + 100.0f * (FLOAT)iPlayer, 32000.0f, 0), ANGLE3D(0, 0, 0)), TRUE);
  ForceCollisionBoxIndexChange(0);

  en_plViewpoint.pl_PositionVector(2) = plr_fViewHeightStand;
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) {
    ppa->m_bAnimationOff = FALSE;
    ppa->Stand();
  }
  m_pstState = PST_STAND;
  const FLOAT3D vOffset = GetTeleportingOffset();

  CMusicHolder *pmh = m_penMusicHolder != nullptr ? dynamic_cast<CMusicHolder *>(m_penMusicHolder.ep_pen) : nullptr;
  CPlayerMarker *ppm = nullptr;
  // bSetHealth gives fresh health, mana and armor and wins over bAdjustHealth, which only refills
  // some health. With both off, the player keeps what it brought along.
  BOOL bSetHealth = FALSE;
  BOOL bAdjustHealth = FALSE;
  if (SP_BOOL(SP_COOPERATIVE)) {
    // The go-to-marker cheat's number: taken over from the console when the cheat was applied, or read
    // from the console by a spawn that comes first (a player starting while the cheat is set).
    const INDEX iGoToMarker = m_iGoToMarker >= 0 ? m_iGoToMarker : cht_iGoToMarker;
    if (iGoToMarker >= 0) {
      CTString strMarker;
      strMarker.PrintF("Player Start - %d", (int)iGoToMarker);
      ppm = AsPlayerMarker(EntityNamed(strMarker));
      if (ppm != nullptr) ppm->SendEvent(ETrigger());
      // Only the copy that was read is used up: a number set on the console since stays for its rebirth.
      if (m_iGoToMarker >= 0) m_iGoToMarker = -1;
      else cht_iGoToMarker = -1;
      bSetHealth = TRUE;
    } else if (pmh != nullptr && !(m_ulPlayerFlags & PLF_CHANGINGLEVEL) && pmh->m_penRespawnMarker != nullptr) {
      // This branch is passed over during a level change, so the start group of the link decides
      // the place there and not the checkpoint.
      ppm = AsPlayerMarker(pmh->m_penRespawnMarker.ep_pen);
      bSetHealth = TRUE;
    }
    if (ppm == nullptr && SP_BOOL(SP_QUICK_TEST) && m_strStartGroup.IsEmpty()) {
      ppm = AsPlayerMarker(EntityNamed("Player Quick Start"));
      bSetHealth = TRUE;
    }
    if (ppm == nullptr) {
      CTString strMarker;
      // An empty group yields "Player Start - ", the plain start. A named group reached by a fixed
      // link refills part of the health.
      strMarker.PrintF("Player Start - %s", m_strStartGroup.c_str());
      ppm = AsPlayerMarker(EntityNamed(strMarker));
      if (m_strStartGroup.IsEmpty()) bSetHealth = TRUE;
      else if (wltType == WLT_FIXED) bAdjustHealth = TRUE;
      else bSetHealth = bAdjustHealth = FALSE;
    }
    // Last resort for a group without a usable marker: the plain start, with fresh health.
    if (ppm == nullptr) {
      ppm = AsPlayerMarker(EntityNamed("Player Start - "));
      bSetHealth = TRUE;
      bAdjustHealth = FALSE;
    }
  } else {
    bSetHealth = TRUE;
    ppm = AsPlayerMarker(GetDeathmatchStartMarker());
    // The stamp makes GetDeathmatchStartMarker avoid this marker for the next second, so two
    // players born together are spread out.
    if (ppm != nullptr) ppm->m_tmLastSpawned = _pTimer->CurrentTick();
  }

  const FLOAT fHealthTop = GetHealthTop();
  // The marker only gives its consent here; the place comes from the recorded death or action
  // marker. Weapons are left alone, which fits Rebirth, where they are not cleared under this
  // flag.
  if ((m_ulPlayerFlags & PLF_RESPAWNINPLACE) && ppm != nullptr && !ppm->m_bNoRespawnInPlace) {
    m_ulPlayerFlags &= ~PLF_RESPAWNINPLACE;
    SetHealth(fHealthTop);
    m_iMana = SP_INDEX(SP_INITIAL_MANA);
    m_fArmor = 0;
    const FLOAT3D &vRot = m_vRespawnRotation;
    Teleport(CPlacement3D(m_vRespawnPosition, ANGLE3D(vRot(1), vRot(2), vRot(3))), TRUE);
  } else if (ppm != nullptr) {
    // The first start marker of the level becomes its checkpoint.
    if (pmh != nullptr && pmh->m_penRespawnMarker == nullptr) pmh->m_penRespawnMarker = ppm;

    // Marker health is a percentage of the top: 50 with a top of 200 gives 100.
    if (bSetHealth) {
      // A marker may ask for any health: its share of the top stops at the largest float.
      SetHealth(vl::FloatOr(fHealthTop * ppm->m_fHealth / 100.0f, (DOUBLE)fHealthTop * ppm->m_fHealth / 100.0));
      m_iMana = SP_INDEX(SP_INITIAL_MANA);
      m_fArmor = ppm->m_fShield;
    } else if (bAdjustHealth && GetHealth() < fHealthTop) {
      // Adds half of the top without passing it: with a top of 100, 30 becomes 80 and 70 becomes
      // 100. Health already above the top is not cut, since the condition skips it.
      SetHealth(std::min(GetHealth() + fHealthTop / 2.0f, fHealthTop));
    }

    if (ppm->m_bStartInComputer && SP_BOOL(SP_SINGLE_PLAYER) && _pNetwork->IsPlayerLocal(this)) {
      cmp_ppenPlayer = this;
      cmp_bInitialStart = TRUE;
    }

    // A chain that leads back to a holder already read would never end: it ends there.
    std::set<CEntity *> setSeen;
    // The walk stops at a null, a deleted entity, something that is no message holder, or a holder
    // seen before.
    for (CEntity *pen = ppm->m_penMessage.ep_pen; pen != nullptr && !pen->IsDeleted();) {
      CMessageHolder *pmsg = vl::OfClass<CMessageHolder>(pen);
      if (pmsg == nullptr) break;
      if (!setSeen.insert(pen).second) {
        WarningMessage("The message holders of \"%s\" lead back to \"%s\"; the chain ends there.\n",
                       ppm->GetName().c_str(), pen->GetName().c_str());
        break;
      }
      // A rebirth at the same marker walks the same chain again, so messages the player already
      // holds are skipped.
      if (!HasMessage(pmsg->m_fnmMessage)) ReceiveComputerMessage(pmsg->m_fnmMessage, 0);
      pen = pmsg->m_penNext.ep_pen;
    }

    if (CPlayerWeapons *ppw = GetPlayerWeapons()) {
      // Outside cooperative games nothing is taken away. In them the marker's masks apply, except
      // that infinite ammunition cancels the taking of ammunition.
      if (!SP_BOOL(SP_COOPERATIVE)) {
        ppw->InitializeWeapons(ppm->m_iGiveWeapons, 0, 0, ppm->m_fMaxAmmoRatio);
      } else {
        ppw->InitializeWeapons(ppm->m_iGiveWeapons, ppm->m_iTakeWeapons,
                               SP_BOOL(SP_INFINITE_AMMO) ? 0 : (ULONG)ppm->m_iTakeAmmo, ppm->m_fMaxAmmoRatio);
      }
    }

    CPlacement3D pl;
    // A relative link keeps the player's position and heading towards the link: someone 2 units to
    // its side arrives 2 units to the same side of the marker.
    if (wltType == WLT_RELATIVE) {
      pl = plOld;
      pl.AbsoluteToRelative(_plWorldLinkPlacement);
      pl.RelativeToAbsolute(ppm->GetPlacement());
    } else if (wltType == WLT_FIXED) {
      pl = ppm->GetPlacement();
      // The offset is turned with the marker, so the grid of players follows its facing.
      pl.pl_PositionVector += ppm->GetRotationMatrix() * vOffset;
    } else {
      pl = CPlacement3D(vOffset, ANGLE3D(0, 0, 0));
    }
    Teleport(pl, TRUE);

    // Sent after the move, so that the targets find the player already in place.
    if (ppm->m_penTarget != nullptr) SendToTarget(ppm->m_penTarget.ep_pen, EET_TRIGGER, this);
  } else {
    // No marker at all: the player starts at the world's origin with default values, so that a
    // level without one can still be entered.
    SetHealth(fHealthTop);
    m_iMana = SP_INDEX(SP_INITIAL_MANA);
    m_fArmor = 0;
    if (CPlayerWeapons *ppw = GetPlayerWeapons()) ppw->InitializeWeapons(0, 0, 0, 0);
    Teleport(CPlacement3D(vOffset, ANGLE3D(0, 0, 0)), TRUE);
  }

  const FLOAT3D vPos = GetPlacement().pl_PositionVector;
  SendEventInRange(ETeleport(), FLOATaabbox3D(vPos - FLOAT3D(200, 200, 200), vPos + FLOAT3D(200, 200, 200)));
  ForceFullStop();
  m_fMaxHealth = fHealthTop;

  if (SP_BOOL(SP_SINGLE_PLAYER) && SP_INDEX(SP_GAME_MODE) != -1) {
    CWorldSettingsController *pwsc = GetWSC(this);
    if (pwsc == nullptr || !pwsc->m_bNoQuickSaveOnStart) _pShell->Execute("gam_bQuickSave=1;");
  }

  // EPreLevelChange clears this flag and rebirths keep it, so the level time goes on through
  // deaths.
  if (!(m_ulPlayerFlags & PLF_LEVELSTARTED)) {
    m_ulPlayerFlags |= PLF_LEVELSTARTED;
    m_tmLevelStarted = _pNetwork->GetGameTime();
  }

  CTString strDummy;
  SetPlayerAppearance(GetModelObject(), nullptr, strDummy, FALSE);
  ValidateCharacter();
  CTString strName;
  // The render model is dressed after ValidateCharacter, and its appearance text is the one that
  // gives the gender.
  SetPlayerAppearance(&m_moRender, &en_pcCharacter, strName, FALSE);
  ParseGender(strName);
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->SetWeapon();
  // The render model was just rebuilt, so the next GetModelForRendering puts the weapon back on
  // it.
  m_ulPlayerFlags |= PLF_SYNCWEAPON;

  // Must follow the final move, because the flash appears at the current placement.
  SpawnTeleport();
  SwitchToModel();
  // Starts the blinking of the spawn protection in GetModelForRendering.
  m_tmSpawned = _pTimer->CurrentTick();
  en_tmLastBreathed = _pTimer->CurrentTick() + 0.1f;
}

CEntity *CPlayer::GetDeathmatchStartMarker() {
  const CTString strName = "Player Start - ";
  const INDEX ctMarkers = _pNetwork->GetNumberOfEntitiesWithName(strName);
  if (ctMarkers == 0) return nullptr;
  // Also keeps the halving below from giving 0 as a divisor, which one marker would do.
  if (ctMarkers == 1) return EntityNamed(strName);

  std::vector<MarkerDistance> amd((size_t)ctMarkers);
  for (INDEX i = 0; i < ctMarkers; i++) {
    CEntity *pen = nullptr;
    _pNetwork->GetEntityWithName(strName, i, pen);
    CPlayerMarker *ppm = AsPlayerMarker(pen);
    if (ppm == nullptr) return nullptr;
    // Larger than real distances, so it survives only when no slot holds a player. The player
    // being placed is in a slot too, but TeleportPlayer has parked it far away, so its old place
    // does not count.
    FLOAT fMinDistance = 3e38f;
    for (INDEX iPlayer = 0; iPlayer < GetMaxPlayers(); iPlayer++) {
      CEntity *penPlayer = GetPlayerEntity(iPlayer);
      if (penPlayer == nullptr) continue;
      const FLOAT fDistance =
          (penPlayer->GetPlacement().pl_PositionVector - ppm->GetPlacement().pl_PositionVector).Length();
      fMinDistance = std::min(fMinDistance, fDistance);
    }
    amd[(size_t)i] = {ppm, fMinDistance};
  }
  qsort(amd.data(), amd.size(), sizeof(MarkerDistance), CompareMarkerDistances);

  // A random one of the farther half, skipping markers used in the last second.
  const INDEX iStart = (INDEX)(IRnd() % (ULONG)(ctMarkers / 2));
  const FLOAT tmNow = _pTimer->CurrentTick();
  // The search wraps round the whole list and so may reach the nearer half. If all were used
  // within the last second, the random pick is taken anyway.
  for (INDEX i = 0; i < ctMarkers; i++) {
    CPlayerMarker *ppm = amd[(size_t)((iStart + i) % ctMarkers)].md_ppm;
    if (ppm->m_tmLastSpawned + 1.0f < tmNow) return ppm;
  }
  return amd[(size_t)iStart].md_ppm;
}

void CPlayer::RecordEndOfLevelData() {
  m_tmAnalysisDone = 0;
  m_bMessageReminderDue = FALSE;
  m_tmMessageReminder = 0;
  m_iRespawnReadiness = 0;
  m_bEndOfLevel = TRUE;
  m_iEndTime = (INDEX)_pTimer->GetCalendarSecond();

  const FLOAT tmLevel = _pTimer->CurrentTick() - m_tmLevelStarted;
  m_psLevelStats.ps_tmTime = tmLevel;
  m_psGameStats.ps_tmTime += tmLevel;

  // Each whole second under the estimate earns 100 points: an estimate of 300 and a time of 245.7
  // give 55 seconds and 5500 points. A slower player gets 0, not a penalty.
  m_iTimeBonus = (INDEX)floorf(100.0f * std::max(floorf(m_tmEstimatedTime) - floorf(tmLevel), 0.0f));
  m_psLevelStats.ps_iScore += m_iTimeBonus;
  m_psGameStats.ps_iScore += m_iTimeBonus;

  CTString strStats;
  strStats.PrintF(TRANS("%s\n  Time:   %s\n  Score: %9d\n  Kills:   %03d/%03d\n  Secrets:   %02d/%02d\n"),
                  TranslateConst(GetWorld()->GetName().c_str(), 0), TimeToString(tmLevel).c_str(),
                  (int)m_psLevelStats.ps_iScore, (int)m_psLevelStats.ps_iKills, (int)m_psLevelTotal.ps_iKills,
                  (int)m_psLevelStats.ps_iSecrets, (int)m_psLevelTotal.ps_iSecrets);
  // Appended, so the text gathers the results of the levels played.
  m_strLevelStats += strStats;
}

void CPlayer::SpawnTeleport() {
  if (SP_BOOL(SP_SINGLE_PLAYER)) return;
  FLOATaabbox3D box;
  GetBoundingBox(box);
  const FLOAT3D vSize = box.Size();
  // The longest side of the box, doubled, scales the flash evenly: a body of 1 by 2 by 1 gives a
  // stretch of 4.
  const FLOAT fSize = std::max({fabsf(vSize(1)), fabsf(vSize(2)), fabsf(vSize(3))});
  ESpawnEffect ese;
  ese.betType = BEF_TELEPORT;
  ese.vNormal = FLOAT3D(0, 1, 0);
  ese.vDirection = FLOAT3D(0, 1, 0);
  ese.vStretch = FLOAT3D(2 * fSize, 2 * fSize, 2 * fSize);
  ese.colMuliplier = 0xFFFFFFFF;
  CEntity *penEffect = CreateEntity(GetPlacement(), CLASS_BASIC_EFFECT);
  penEffect->Initialize(ese);
}

// In cooperative games one player's marker moves all of them, each with its own grid offset.
void CPlayer::TeleportToAutoMarker(CPlayerActionMarker *penActionMarker) {
  auto placeAt = [penActionMarker](CPlayer *ppl) {
    CPlacement3D pl = penActionMarker->GetPlacement();
    pl.pl_PositionVector += penActionMarker->GetRotationMatrix() * ppl->GetTeleportingOffset();
    ppl->Teleport(pl, FALSE);
    return pl;
  };
  if (!SP_BOOL(SP_COOPERATIVE) || SP_BOOL(SP_SINGLE_PLAYER)) {
    placeAt(this);
    return;
  }
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    CPlayer *ppl = dynamic_cast<CPlayer *>(GetPlayerEntity(i));
    if (ppl == nullptr) continue;
    const CPlacement3D pl = placeAt(ppl);
    // Overwrites the place stored at death, so a dead player who respawns in place joins the
    // others here and not where it fell.
    ppl->m_vRespawnPosition = pl.pl_PositionVector;
    ppl->m_vRespawnRotation = AnglesAsVector(pl.pl_OrientationAngle);
  }
}

// Only a death caused by a player or an enemy is answered on the spot. Any other death, or one
// without an inflictor, leaves the flag unset, so the rebirth goes to a marker.
void CPlayer::CheckDeathForRespawnInPlace(EDeath eDeath) {
  if (!SP_BOOL(SP_RESPAWN_IN_PLACE)) return;
  CEntity *penKiller = eDeath.eLastDamage.penInflictor.ep_pen;
  if (penKiller == nullptr) return;
  if (!penKiller->IsOfClass(vl::names::Player) && !penKiller->IsDerivedFromClass(vl::names::EnemyBase)) return;
  m_ulPlayerFlags |= PLF_RESPAWNINPLACE;
  m_vRespawnPosition = GetPlacement().pl_PositionVector;
  m_vRespawnRotation = AnglesAsVector(GetPlacement().pl_OrientationAngle);
}
