#pragma once
// The network object as the module sees it: the session settings block, player slots (joining and
// leaving, actions and latencies), the local player sources, entity lookup by name, level changes.
#include <Engine/Base/Recorder.h>
#include <Engine/Entities/Entity.h>
#include <vector>

// One player's input for one tick.
class ENGINE_API CPlayerAction {
public:
  FLOAT3D pa_vTranslation = FLOAT3D(0, 0, 0);
  ANGLE3D pa_aRotation = ANGLE3D(0, 0, 0);
  ANGLE3D pa_aViewRotation = ANGLE3D(0, 0, 0);
  ULONG pa_ulButtons = 0;
  SQUAD pa_llCreated = 0;
  void Clear() { *this = CPlayerAction(); }
};

// A player of this machine as the session knows it: the slot whose player it drives, who plays it, and
// the actions it hands that player. Copying one copies every field, the character by its assignment.
class ENGINE_API CPlayerSource {
public:
  static constexpr INDEX KeptActions = 3;
  BOOL pls_bActive = FALSE;
  INDEX pls_iSlot = -1;  // the session slot it drives, -1 for none
  CPlayerCharacter pls_pcCharacter;
  INDEX pls_iClient = 0;    // the machine it is played on: 0, this one
  INDEX pls_ctActions = 0;  // actions given to it so far
  // The action its player gets in the next tick, and the three before it, newest first: a session
  // sends them again with each packet, so that one lost packet loses no input.
  CPlayerAction pls_paAction;
  CPlayerAction pls_apaKept[KeptActions];

  // A new action: the current one goes to the kept ones, the oldest kept one goes.
  void SetAction(const CPlayerAction &pa);
};

class ENGINE_API CNetworkLibrary {
public:
  static constexpr INDEX MaxPlayers = 16;
  // Size of the session settings block the game executable fills; the module reads fixed offsets below 164.
  static constexpr size_t SessionPropertiesSize = 256;

  CNetworkLibrary();
  // The raw block: the module reads and writes it at fixed offsets, never as a native struct.
  void *GetSessionProperties() { return ga_aubSessionProperties; }
  void ClearSessionProperties();
  // Little-endian field access for the host and tests.
  void SetSessionINDEX(size_t offset, INDEX i);
  void SetSessionFLOAT(size_t offset, FLOAT f);
  INDEX GetSessionINDEX(size_t offset) const;
  FLOAT GetSessionFLOAT(size_t offset) const;

  INDEX GetMaxPlayers() const { return MaxPlayers; }
  // Players in the session: the occupied slots.
  INDEX GetPlayersCount() const;
  CEntity *GetPlayerEntity(INDEX iPlayer) const;
  void SetPlayerEntity(INDEX iPlayer, CEntity *pen);
  BOOL IsPlayerLocal(CEntity *pen) const;
  void SetPlayerLocal(INDEX iPlayer, BOOL bLocal);
  CTString GetPlayerName(INDEX iPlayer) const;
  // The action the engine hands a player's ApplyAction in the next tick.
  void SetPlayerAction(INDEX iPlayer, const CPlayerAction &pa);
  // A slot with a local source keeps its action there.
  const CPlayerAction &GetPlayerAction(INDEX iPlayer) const;
  // The latency (seconds) handed to ApplyAction with the slot's action: 0 until set, and again once the
  // slot gets another entity.
  void SetPlayerLatency(INDEX iPlayer, FLOAT tmLatency);
  FLOAT GetPlayerLatency(INDEX iPlayer) const;

  // A player joins the current world in slot iSlot: an entity of the class file (a player class) is
  // created at the placement, the character is copied into it, it takes the slot (local or not) and is
  // initialised with EVoid. Throws, naming the slot, when the slot is out of range or taken, when there is
  // no current world or when the class is not a player class; then nothing is created.
  CEntity *JoinPlayer_t(INDEX iSlot, const CPlayerCharacter &pc, const CPlacement3D &pl, BOOL bLocal = TRUE,
                        const CTFileName &fnmClass = CTFileName(PlayerClassFile));
  // The class file of a player that joins when no other is given.
  static constexpr const char *PlayerClassFile = "Classes\\Player.ecl";
  // The player in the slot leaves: its Disconnect runs and the slot is free. The entity is not destroyed
  // (the class does that). FALSE when the slot holds no player.
  BOOL LeavePlayer(INDEX iSlot);
  // The player in the slot has a new character: its CharacterChanged runs (the class takes what it
  // needs). FALSE when the slot holds no player.
  BOOL CharacterChange(INDEX iSlot, const CPlayerCharacter &pc);

  // ---- the local player sources, in the session's order (the used ones first)
  // A local player is added to the session with the character: its source takes the first slot that
  // has no player and no source. penPlayer, a player entity of the current world, is that slot's player
  // (one that adds itself); without one the slot waits for a JoinPlayer_t. A player entity that already
  // holds a slot gets that slot's source back (a new one when it has none): nothing is added twice.
  // Throws when every slot is taken, or while a test has asked it to fail.
  CPlayerSource *AddPlayer_t(const CPlayerCharacter &pc, CEntity *penPlayer = nullptr);
  // For tests: AddPlayer_t throws with this text while it is not empty.
  void SetAddPlayerFailure(const CTString &strError) { ga_strAddPlayerFailure = strError; }
  // The source of the slot that holds the entity; nullptr when it holds none or the slot has no source.
  CPlayerSource *GetPlayerSource(CEntity *pen);
  // The iSource-th local source; the used ones are 0 to GetLocalSourcesCount() - 1. Sources may be
  // reordered by copying them: a slot follows its source, so its player stays the slot's.
  CPlayerSource *GetLocalPlayerSource(INDEX iSource);
  INDEX GetLocalSourcesCount() const;

  // The entity of that name, the iOccurrence-th in creation order; FALSE when there is none.
  BOOL GetEntityWithName(const CTString &strName, INDEX iOccurrence, CEntity *&pen);
  // Level change requests are recorded; the host acts on them.
  void ChangeLevel(const CTString &strNewLevel, BOOL bRemember, INDEX iUserData);
  struct LevelChange {
    CTString lc_strLevel;
    BOOL lc_bRemember;
    INDEX lc_iUserData;
  };
  std::vector<LevelChange> ga_alcLevelChanges;
  // Carries out the last recorded request in the world (CWorld::ChangeLevel_t) and forgets all of them;
  // FALSE when none was recorded. A level that cannot be loaded throws; the requests are forgotten then too.
  BOOL ApplyLevelChange_t(CWorld &wo);
  // How many entities of the current world have that name.
  INDEX GetNumberOfEntitiesWithName(const CTString &strName);
  // Time of the game: the current tick's time.
  TIME GetGameTime() const;

  FLOAT GetRealTimeFactor() const;
  void SetRealTimeFactor(FLOAT f);
  BOOL IsServer() const { return TRUE; }
  BOOL IsPredicting() const { return FALSE; }
  // Demo playback: never by itself; the host or a test sets it.
  BOOL IsPlayingDemo() const { return ga_bPlayingDemo; }
  void SetPlayingDemo(BOOL bPlaying) { ga_bPlayingDemo = bPlaying; }
  // The game is paused: never by itself; the host or a test sets it. Ticks run on regardless.
  BOOL IsPaused() const { return ga_bPaused; }
  void SetPaused(BOOL bPaused) { ga_bPaused = bPaused; }
  // The game is over (its limits are reached or the level logic ended it); the host reads it.
  void SetGameFinished() { ga_bGameFinished = TRUE; }
  BOOL IsGameFinished() const { return ga_bGameFinished; }
  void ClearGameFinished() { ga_bGameFinished = FALSE; }
  // Every CEntity::AddToPrediction call (tick, entity ID, class); the engine predicts nothing itself.
  std::vector<CRecordedEntity> ga_aeAddedToPrediction;

private:
  CPlayerSource *SourceOfSlot(INDEX iSlot);
  const CPlayerSource *SourceOfSlot(INDEX iSlot) const;
  CPlayerSource *NewSource_t(INDEX iSlot, const CPlayerCharacter &pc);
  void RemoveSourceOfSlot(INDEX iSlot);

  CPlayerSource ga_aplsLocal[MaxPlayers];
  CTString ga_strAddPlayerFailure;
  alignas(8) UBYTE ga_aubSessionProperties[SessionPropertiesSize];
  CEntityPointer ga_apenPlayers[MaxPlayers];
  BOOL ga_abLocal[MaxPlayers];
  CPlayerAction ga_apaActions[MaxPlayers];
  FLOAT ga_atmLatencies[MaxPlayers] = {};
  BOOL ga_bPlayingDemo = FALSE;
  BOOL ga_bPaused = FALSE;
  BOOL ga_bGameFinished = FALSE;
};
ENGINE_API extern CNetworkLibrary *_pNetwork;
