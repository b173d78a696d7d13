#pragma once
// The module's console variables, declared to the shell by the player class's class init, and the
// player class's class hooks. The controls and their tuning values live with the input
// (PlayerControls.h); everything else is here, with its default as its initial value.
#include <Vorlund/Common/ClassUnit.h>
#include <Vorlund/Player/PlayerControls.h>

// Hooks 1 and 2 of the player's class record.
VL_API void CPlayer_OnInitClass();
VL_API void CPlayer_OnEndClass();

// Player sounds, prediction, HUD and latency.
VL_API extern FLOAT plr_fSwimSoundDelay;
VL_API extern FLOAT plr_fDiveSoundDelay;
VL_API extern FLOAT plr_fWalkSoundDelay;
VL_API extern FLOAT plr_fRunSoundDelay;
VL_API extern FLOAT cli_fPredictPlayersRange;
VL_API extern FLOAT cli_fPredictItemsRange;
VL_API extern FLOAT cli_tmPredictFoe;
VL_API extern FLOAT cli_tmPredictAlly;
VL_API extern FLOAT cli_tmPredictEnemy;
VL_API extern INDEX hud_bShowAll;
VL_API extern INDEX hud_bShowInfo;
VL_API extern FLOAT net_tmLatencyAvg;  // const for the console; the latency averaging writes it
VL_API extern INDEX hud_bShowLatency;
VL_API extern INDEX hud_iShowPlayers;
VL_API extern INDEX hud_iSortPlayers;
VL_API extern INDEX hud_bShowWeapon;
VL_API extern INDEX hud_bShowMessages;
VL_API extern FLOAT hud_fScaling;
VL_API extern FLOAT hud_fOpacity;
VL_API extern FLOAT hud_tmWeaponsOnScreen;
VL_API extern FLOAT hud_tmLatencySnapshot;
VL_API extern FLOAT plr_fBreathingStrength;

// Debug switches of the final boss and of the player's shading.
VL_API extern INDEX cht_bKillFinalBoss;
VL_API extern INDEX cht_bDebugFinalBoss;
VL_API extern INDEX cht_bDumpFinalBossData;
VL_API extern INDEX cht_bDebugFinalBossAnimations;
VL_API extern INDEX cht_bDumpPlayerShading;

// Match information, and recoil tables (one value per weapon slot) that are only kept with the
// configuration.
VL_API extern INDEX hud_bShowMatchInfo;
VL_API extern FLOAT wpn_fRecoilSpeed[17];
VL_API extern FLOAT wpn_fRecoilLimit[17];
VL_API extern FLOAT wpn_fRecoilDampUp[17];
VL_API extern FLOAT wpn_fRecoilDampDn[17];
VL_API extern FLOAT wpn_fRecoilOffset[17];
VL_API extern FLOAT wpn_fRecoilFactorP[17];
VL_API extern FLOAT wpn_fRecoilFactorZ[17];

// Cheats.
VL_API extern INDEX cht_bGod;
VL_API extern INDEX cht_bFly;
VL_API extern INDEX cht_bGhost;
VL_API extern INDEX cht_bInvisible;
VL_API extern INDEX cht_bGiveAll;
VL_API extern INDEX cht_bKillAll;
VL_API extern INDEX cht_bOpen;
VL_API extern INDEX cht_bAllMessages;
VL_API extern FLOAT cht_fTranslationMultiplier;
VL_API extern INDEX cht_bRefresh;
VL_API extern INDEX cht_bEnable;
VL_API extern INDEX cht_iGoToMarker;  // -1: none

// View, rendering, entities and environment particles.
VL_API extern FLOAT plr_fFOV;
VL_API extern FLOAT plr_fFrontClipDistance;
VL_API extern INDEX plr_bRenderPicked;
VL_API extern INDEX plr_bRenderPickedParticles;
VL_API extern INDEX plr_bOnlyDax;
VL_API extern INDEX ent_bReportBrokenChains;
VL_API extern FLOAT ent_tmMorvaneIn;
VL_API extern FLOAT ent_tmMorvaneOut;
VL_API extern FLOAT ent_tmMorvaneFade;
VL_API extern FLOAT gfx_fEnvParticlesDensity;
VL_API extern FLOAT gfx_fEnvParticlesRange;

class CModelObject;
class CPlayerCharacter;

namespace vl {

// The console's SetPlayerAppearance takes numbers, never addresses: the host registers the objects it
// offers to the console and passes the handles it gets back. A handle names one object of one kind
// until it is unregistered and is never given out again; 0 is no object (and is what registering
// nullptr returns). The host unregisters an object before it goes away.
VL_API INDEX RegisterAppearanceHandle(CModelObject *pmo);
VL_API INDEX RegisterAppearanceHandle(CPlayerCharacter *ppc);
VL_API INDEX RegisterAppearanceHandle(CTString *pstrName);
// Unknown handles and 0 are ignored.
VL_API void UnregisterAppearanceHandle(INDEX iHandle);

}  // namespace vl
