/*
 * Sets up a level's start marker and turns it into the checkpoint when it is triggered. Main gives
 * it an editor model and a name built from its properties, then ends; after that it works through
 * HandleEvent. A trigger records the marker in the music holder, copies its placement to the
 * players and may quick-save. The holder's pointer is the shared state that tells a new checkpoint
 * from the current one.
 */
#include <Vorlund/Player/PlayerMarker.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Weapons/WeaponsModule.h>

VL_PROPERTIES(CPlayerMarker,
  VL_PROPERTY(FLOAT, 1, m_fHealth, "Health", 'H', 100.0f),
  VL_PROPERTY(FLOAT, 2, m_fShield, "Shield", 'S', 0.0f),
  VL_PROPERTY(INDEX, 3, m_iGiveWeapons, "Give Weapons", 'W', 1),
  VL_PROPERTY(INDEX, 4, m_iTakeWeapons, "Take Weapons", 0, 0),
  VL_PROPERTY(STRING, 5, m_strGroup, "Group", 'G', ""),
  VL_PROPERTY(BOOL, 6, m_bQuickStart, "Quick start", 'Q', FALSE),
  VL_PROPERTY(BOOL, 7, m_bStartInComputer, "Start in computer", 'C', FALSE),
  VL_PROPERTY(ENTITYPTR, 8, m_penMessage, "Message", 'M', nullptr),
  VL_PROPERTY(FLOAT, 9, m_fMaxAmmoRatio, "Max ammo ratio", 'A', 0.0f),
  VL_PROPERTY(FLOAT, 10, m_tmLastSpawned, "", 0, -1000.0f),
  VL_PROPERTY(INDEX, 11, m_iTakeAmmo, "Take Ammo", 0, 0),
  VL_PROPERTY(BOOL, 12, m_bNoRespawnInPlace, "No Respawn In Place", 'R', FALSE),
  VL_PROPERTY(BOOL, 13, m_bActive, "Active", 0, TRUE),
  VL_PROPERTY(ENTITYPTR, 14, m_penStartVehicle, "Start Vehicle", 0, nullptr))
VL_COMPONENTS(CPlayerMarker,
  VL_COMPONENT(MODEL, CPlayerMarker::MODEL_MARKER, "EFNMModels\\Editor\\PlayerStart.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\PlayerStart.tex"))
VL_STATES(CPlayerMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CPlayerMarker, vl::names::PlayerMarker, "Thumbnails\\PlayerMarker.tbn")

// The knife alone comes with every player and needs nothing of its own.
void CPlayerMarker::Precache() {
  // A mask of 0 or 1 loads nothing; a mask of 3 is passed on whole, knife bit included.
  if (m_iGiveWeapons > 1) PrecacheWeaponsByMask((ULONG)m_iGiveWeapons);
}

BOOL CPlayerMarker::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  // The offset tells which pointer property is being set; only the vehicle is restricted here, and
  // null is refused for it.
  if (slPropertyOffset == (SLONG)offsetof(CPlayerMarker, m_penStartVehicle)) {
    return penTarget != nullptr && penTarget->IsOfClass(vl::names::Vehicle);
  }
  return CEntity::IsTargetValid(slPropertyOffset, penTarget);
}

BOOL CPlayerMarker::HandleEvent(const CEntityEvent &ee) {
  if (ee.Is<EActivate>()) {
    m_bActive = TRUE;
    return TRUE;
  }
  if (ee.Is<EDeactivate>()) {
    m_bActive = FALSE;
    return TRUE;
  }
  if (!ee.Is<ETrigger>()) return FALSE;

  // The checkpoint, active or not. A level without a music holder has none.
  CEntity *penMusic = nullptr;
  _pNetwork->GetEntityWithName(MusicHolderName, 0, penMusic);
  CMusicHolder *pmh = vl::OfClass<CMusicHolder>(penMusic);
  if (pmh == nullptr) return TRUE;
  // Compared before the assignment below, which would make the two equal; triggering the same
  // marker twice therefore saves once at most.
  const BOOL bChanged = pmh->m_penRespawnMarker.ep_pen != this;
  pmh->m_penRespawnMarker = this;

  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    CPlayer *ppl = dynamic_cast<CPlayer *>(GetPlayerEntity(i));
    if (ppl == nullptr) continue;
    // Each player found gets the placement as it is now, not only the one who caused the trigger.
    ppl->m_vRespawnPosition = GetPlacement().pl_PositionVector;
    const ANGLE3D &a = GetPlacement().pl_OrientationAngle;
    ppl->m_vRespawnRotation = FLOAT3D(a(1), a(2), a(3));
  }

  // Only a new checkpoint reached by a player who wants it saves the game.
  CEntity *penCaused = ee.As<ETrigger>().penCaused;
  CPlayer *pplCaused = vl::OfClass<CPlayer>(penCaused);
  // The null test comes before GetSettings, since something other than a player may have caused
  // the trigger.
  if (bChanged && SP_BOOL(SP_SINGLE_PLAYER) && SP_INDEX(SP_GAME_MODE) != -1 && pplCaused != nullptr &&
      (pplCaused->GetSettings()->ps_ulFlags & PSF_AUTOSAVE)) {
    _pShell->Execute("gam_bQuickSave=1;");
  }
  return TRUE;
}

BOOL CPlayerMarker::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);
  SetModel(MODEL_MARKER);
  SetModelMainTexture(TEXTURE_MARKER);
  // Group "A" gives "Player Start - A"; a quick start ignores the group.
  if (m_bQuickStart) m_strName = "Player Quick Start";
  else m_strName.PrintF("Player Start - %s", m_strGroup.c_str());
  return TRUE;
}
