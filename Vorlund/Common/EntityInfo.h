#pragma once
// What a body is made of and where it looks from and is aimed at; damage strength and multipliers;
// trigger chains routed to players; precise placement interpolation; centre messages.
#include <Vorlund/Common/Global.h>

struct VL_API EntityInfo {
  INDEX eil_eibtBodyType = EIBT_FLESH;    // EntityInfoBodyType
  FLOAT eil_fMass = 0;
  FLOAT eil_afSourceOffset[3] = {0, 0, 0};  // eyes, relative to the placement
  FLOAT eil_afTargetOffset[3] = {0, 0, 0};  // where others aim, relative to the placement
};

// The standard record of a body type, or none outside 1-10.
VL_API EntityInfo *GetStdEntityInfo(EntityInfoBodyType eibt);
// The entity's position, plus the offset turned by its orientation when one is given.
VL_API void GetEntityInfoPosition(CEntity *pen, const FLOAT *pfOffset, FLOAT3D &vPos);
// Eyes of the source and aiming point of the target (plain positions for entities without a record).
VL_API void GetPositionCastRay(CEntity *penSource, CEntity *penTarget, FLOAT3D &vSource, FLOAT3D &vTarget);
VL_API FLOAT DamageStrength(EntityInfoBodyType eibt, INDEX dmtType);
// The game-wide damage factor from the session settings.
VL_API FLOAT GetGameDamageMultiplier();
// 4 while the entity is a player whose damage power-up runs, else 1.
VL_API FLOAT GetValkorDamageMultiplier(CEntity *pen);
// The player a trigger chain belongs to: the caused entity when it is a player, else the nearest player.
VL_API CEntity *FixupCausedToPlayer(CEntity *penThis, CEntity *penCaused, BOOL bWarning = TRUE);
VL_API CPlacement3D LerpPlacementsPrecise(const CPlacement3D &pl0, const CPlacement3D &pl1, FLOAT fRatio);
VL_API FLOAT DistanceTo(CEntity *pen1, CEntity *pen2);
VL_API void PrintCenterMessage(CEntity *penThis, CEntity *penCaused, const CTString &strMessage, TIME tmLength,
                               MessageSound mssSound);
// Debugging entry points nothing in the module calls.
VL_API const char *PrintConsole();
VL_API const char *PrintStack(CEntity *pen);

// The world link's hand-over to the players of the next level: its group, its own placement in the
// level left and how the players are placed on arrival. Kept until the next link overwrites them.
enum WorldLinkType : INDEX { WLT_FIXED = 1, WLT_RELATIVE = 2 };
VL_DECLARE_ENUM(WorldLinkType);
VL_API extern CTString _strWorldLinkGroup;
VL_API extern CPlacement3D _plWorldLinkPlacement;
VL_API extern WorldLinkType _wltWorldLinkType;
