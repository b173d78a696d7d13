// The player's part in the engine's moving steps, its connection state, its share of the network
// synchronisation check and the particles of its body.
#include <Vorlund/Player/Player.h>
#include <Engine/Base/CRC.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// A player standing still earns this much mana per second; at this speed or faster it earns none.
constexpr FLOAT fManaPerSecond = 20.0f;
constexpr FLOAT fManaSpeedLimit = 20.0f;

ULONG FloatBits(FLOAT f) {
  ULONG ul;
  memcpy(&ul, &f, 4);
  return ul;
}

// A view entity the player moves after itself: never the player (a save naming it is refused as well).
CMovableEntity *MovedView(const CPlayer &pl, CEntity *pen) {
  return pen != &pl ? dynamic_cast<CMovableEntity *>(pen) : nullptr;
}
}  // namespace

void CPlayer::PreMoving() {
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->StoreLast();
  CMovableModelEntity::PreMoving();
}

// The view entities are moved here, after the body, so that they follow where it went this tick.
void CPlayer::DoMoving() {
  CPlayerEntity::DoMoving();
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->AnimateBanking();
  if (CMovableEntity *pen = MovedView(*this, m_penViewEntity)) pen->DoMoving();
  if (CMovableEntity *pen = MovedView(*this, m_pen3rdPersonView)) pen->DoMoving();
}

void CPlayer::PostMoving() {
  CMovableEntity::PostMoving();
  en_ulFlags &= ~ENF_INRENDERING;
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->AnimateSoftEyes();

  const BOOL bAlive = (GetFlags() & ENF_ALIVE) != 0;
  if (bAlive) {
    FLOAT fStill = 1.0f - en_vCurrentTranslationAbsolute.Length() / fManaSpeedLimit;
    if (fStill < 0) fStill = 0;
    m_fManaFraction += fStill * fManaPerSecond * (FLOAT)CTimer::TickQuantum;
    // A fraction that is not a number (from a save, or a speed that is none) starts again from nothing.
    if (!std::isfinite(m_fManaFraction)) m_fManaFraction = 0;
    const INDEX iNew = vl::SaturatedIndex(m_fManaFraction);
    m_iMana = vl::SaturatedSum(m_iMana, iNew);
    m_fManaFraction -= (FLOAT)iNew;
  }

  // The lowest difficulty heals a living player by a point a second, up to the top.
  if (SP_Difficulty() == GD_TOURIST && bAlive) {
    const FLOAT fTop = GetHealthTop();
    if (GetHealth() < fTop) SetHealth(std::min(GetHealth() + (FLOAT)CTimer::TickQuantum, fTop));
  }

  if (CPlayerWeapons *ppw = GetPlayerWeapons()) ppw->UpdateTargetingInfo();

  if (CMovableEntity *pen = MovedView(*this, m_pen3rdPersonView)) pen->PostMoving();
  if (CMovableEntity *pen = MovedView(*this, m_penViewEntity)) pen->PostMoving();

  // No action came this tick: the connection is gone until one does.
  if (!(m_ulPlayerFlags & PLF_APPLIEDACTION)) SetUnconnected();
  m_ulPlayerFlags &= ~PLF_APPLIEDACTION;
}

// Stands still, touches nothing and is passed through, until connected again.
void CPlayer::SetUnconnected() {
  if (m_ulPlayerFlags & PLF_NOTCONNECTED) return;
  m_ulPlayerFlags |= PLF_NOTCONNECTED;
  ForceFullStop();
  SetPhysicsFlags(GetPhysicsFlags() & ~EPF_GRAVITY_MASK);
  SetCollisionFlags(GetCollisionFlags() & ~ECF_GHOST_MASK);
  en_plViewpoint.pl_OrientationAngle = ANGLE3D(0, 0, 0);
  en_plLastViewpoint.pl_OrientationAngle = en_plViewpoint.pl_OrientationAngle;
  StartModelAnim(1, AOF_ONCE);
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->BodyAnimationTemplate(52, 1, 13, 23, AOF_LOOPING | AOF_NORESTART);
}

void CPlayer::SetConnected() {
  if (!(m_ulPlayerFlags & PLF_NOTCONNECTED)) return;
  m_ulPlayerFlags &= ~PLF_NOTCONNECTED;
  SetPhysicsFlags(GetPhysicsFlags() | EPF_GRAVITY_MASK);
  SetCollisionFlags(GetCollisionFlags() | ECF_GHOST_MASK);
}

// The mana fraction goes in only at the extensive levels; floats go in by their bits.
void CPlayer::ChecksumForSync(ULONG &ulCRC, INDEX iExtensiveSyncCheck) {
  CPlayerEntity::ChecksumForSync(ulCRC, iExtensiveSyncCheck);
  CRC_AddLONG(ulCRC, (ULONG)m_psLevelStats.ps_iScore);
  CRC_AddLONG(ulCRC, (ULONG)m_iMana);
  if (iExtensiveSyncCheck > 0) CRC_AddLONG(ulCRC, FloatBits(m_fManaFraction));
  CRC_AddLONG(ulCRC, FloatBits(m_fArmor));
}

void CPlayer::DumpSync_t(CTStream &strm, INDEX iExtensiveSyncCheck) {
  CPlayerEntity::DumpSync_t(strm, iExtensiveSyncCheck);
  strm.FPrintF_t("Score: %d\n", (int)m_psLevelStats.ps_iScore);
  strm.FPrintF_t("m_iMana:  %d\n", (int)m_iMana);
  strm.FPrintF_t("m_fManaFraction: %g(%08x)\n", (double)m_fManaFraction, (unsigned)FloatBits(m_fManaFraction));
  strm.FPrintF_t("m_fArmor: %g(%08x)\n", (double)m_fArmor, (unsigned)FloatBits(m_fArmor));
}

void CPlayer::RenderParticles() {
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  Particles_EmptyShells(this, m_asldShellRing);

  if (Particle_GetViewer() == this) {
    // Through its own eyes a player sees the level's particles, not its own body's.
    Particles_ViewerLocal(this);
  } else {
    RenderChainsawParticles(TRUE);
    if (GetFlags() & ENF_ALIVE) {
      const BOOL bDamage = m_tmValkorDamage > tmNow;
      const BOOL bInvulnerable = m_tmInvulnerability > tmNow;
      if (bDamage && bInvulnerable) {
        Particles_ModelGlow(this, std::max(m_tmValkorDamage, m_tmInvulnerability), PT_STAR08, 0.15f, 2, 0.03f,
                            0xFF00FF00);
      } else if (bInvulnerable) {
        Particles_ModelGlow(this, m_tmInvulnerability, PT_STAR05, 0.15f, 2, 0.03f, 0x3333FF00);
      } else if (bDamage) {
        Particles_ModelGlow(this, m_tmValkorDamage, PT_STAR08, 0.15f, 2, 0.03f, 0xFF777700);
      }
      if (m_tmValkorSpeed > tmNow) Particles_RunAfterBurner(this, m_tmValkorSpeed, 0.3f, 0);

      // The residue shows in the one tick of the shot only.
      CPlayerWeapons *ppw = GetPlayerWeapons();
      if (!SP_BOOL(SP_COOPERATIVE) && ppw != nullptr &&
          (FLOAT)_pTimer->CurrentTick() == ppw->m_tmSniperShotTime) {
        FLOAT3D vOffset = GetRotationMatrix() * FLOAT3D(0, 0.1f, -0.4f);
        CModelObject *pmo = GetModelObject();
        if (pmo != nullptr && !pmo->mo_lhAttachments.empty()) {
          FLOATmatrix3D mAttachment;
          MakeRotationMatrixFast(mAttachment, pmo->mo_lhAttachments.front().amo_plRelative.pl_OrientationAngle);
          vOffset = mAttachment * vOffset;
        }
        Particles_SniperResidue(this, ppw->m_vSniperShotStart + vOffset, ppw->m_vSniperShotEnd);
      }
    }
  }

  if (m_tmAppearStart != 0) Particles_Appearing(this, m_tmAppearStart);
}
