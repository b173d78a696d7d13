// The cheat console variables, applied while cheats are allowed for the player.
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/Weapons/PlayerWeapons.h>

// Allowed in a game for one player or a quick test, and never while scripted actions run.
BOOL CPlayer::CheatsEnabled() {
  return (SP_INDEX(SP_PLAYER_LIMIT) == 1 || SP_BOOL(SP_QUICK_TEST)) && m_penCurrentActionMarker == nullptr;
}

void CPlayer::Cheats() {
  // The head is levelled on entering and on leaving flight, so no tilt carries over.
  const BOOL bWantsToFly = cht_bFly || cht_bGhost;
  const BOOL bFlies = !(GetPhysicsFlags() & EPF_TRANSLATEDBYGRAVITY);
  if (bWantsToFly && !bFlies) {
    SetPhysicsFlags(GetPhysicsFlags() & ~EPF_GRAVITY_MASK);
    en_plViewpoint.pl_OrientationAngle = ANGLE3D(0, 0, 0);
  } else if (!bWantsToFly && bFlies) {
    SetPhysicsFlags(GetPhysicsFlags() | EPF_GRAVITY_MASK);
    en_plViewpoint.pl_OrientationAngle = ANGLE3D(0, 0, 0);
  }

  const BOOL bGhost = !(GetCollisionFlags() & ECF_GHOST_MASK);
  if (cht_bGhost && !bGhost) SetCollisionFlags(GetCollisionFlags() & ~ECF_GHOST_MASK);
  else if (!cht_bGhost && bGhost) SetCollisionFlags(GetCollisionFlags() | ECF_GHOST_MASK);

  // The invisibility power-up's flag is kept here too, so it follows the power-up only on these ticks.
  if (cht_bInvisible || m_tmInvisibility - (FLOAT)_pTimer->CurrentTick() > 0) SetFlags(GetFlags() | ENF_INVISIBLE);
  else SetFlags(GetFlags() & ~ENF_INVISIBLE);

  // Each one-shot is reset before it acts, so that what it sets off cannot run it again.
  CPlayerWeapons *penWeapons = GetPlayerWeapons();
  if (cht_bGiveAll) {
    cht_bGiveAll = 0;
    if (penWeapons != nullptr) penWeapons->CheatGiveAll();
  }
  if (cht_bKillAll) {
    cht_bKillAll = 0;
    KillAllEnemies(this);
  }
  if (cht_bOpen) {
    cht_bOpen = 0;
    if (penWeapons != nullptr) penWeapons->CheatOpen();
  }
  if (cht_bAllMessages) {
    cht_bAllMessages = 0;
    CheatAllMessages();
  }
  if (cht_bRefresh) {
    cht_bRefresh = 0;
    SetHealth(GetHealthTop());
  }
}

// Only enemies that are after somebody die: idle ones stay where the level put them.
void KillAllEnemies(CEntity *penKiller) {
  if (penKiller == nullptr || penKiller->GetWorld() == nullptr) return;
  penKiller->GetWorld()->ForEachEntity([penKiller](CEntity *pen) {
    CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(pen);
    if (penEnemy == nullptr || pen->IsOfClass(vl::names::Devil) || penEnemy->m_penEnemy == nullptr) return;
    penKiller->InflictDirectDamage(penEnemy, penKiller, DMT_BULLET, penEnemy->GetHealth() + 1,
                                   penEnemy->GetPlacement().pl_PositionVector, FLOAT3D(0, 1, 0));
  });
}
