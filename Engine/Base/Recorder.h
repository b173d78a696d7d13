#pragma once
// What the engine layer saw happen, kept for tests and the host to read.
#include <Engine/Base/CTString.h>
#include <Engine/Math/Matrix.h>
#include <Engine/Math/Vector.h>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

struct CRecordedEvent {
  INDEX iTick = 0;      // tick in which it was delivered (0 before the first tick)
  SLONG slSender = -1;  // entity ID of the sender, -1 for the engine or an outside caller
  SLONG slReceiver = -1;  // entity ID of the receiver
  SLONG slCode = 0;     // event code
  BOOL bHandled = FALSE;  // some handler took it
  INDEX iValue = 0;     // the event's own number, where it has one (CEntityEvent::RecordedValue)
  const std::type_info *ptiEvent = nullptr;  // the event's class, which names it: codes of classes may coincide
  SQUAD sqOrder = 0;   // its place among every record made (CRecorder::NextOrder)
};

// A WarningMessage, with where it came from: a warning given while an entity's handler runs names that
// entity and the level line that made it.
struct CRecordedWarning {
  INDEX iTick = 0;
  CTString strText{};   // as given
  SLONG slEntity = -1;  // the entity whose handler gave it, -1 for none
  CTString strFile{};   // the level file of that entity's line, as errors name it; "" for none
  INDEX iLine = 0;      // that line, 0 for none
  SQUAD sqOrder = 0;    // its place among every record made (CRecorder::NextOrder)
};

struct CRecordedEntity {
  INDEX iTick;
  SLONG slID;
  CTString strClass;    // exported class name, e.g. "CReminder"
  SLONG slBy = -1;      // made: the entity whose handler made it, -1 for none (the engine, a level, a test)
  CTString strName{};   // destroyed: the name it had, as it is gone when the list is read
  SQUAD sqOrder = 0;   // its place among every record made (CRecorder::NextOrder)
};

struct CRecordedHook {
  CTString strClass;
  CTString strHook;     // "ClassInit", "ClassEnd", "Precache", "WorldInit", "WorldFrame"
  INDEX iUser;          // precache user value, else 0
};

// One precache call on a class record, in call order: a class precache comes before whatever the
// precached class's own precache hook asks for.
struct CRecordedPrecache {
  CTString strClass;    // exported name of the class record the call was made on
  CTString strKind;     // "Model", "Texture", "Sound" or "Class"
  CTString strFile;     // the component's file name, without its marker
  INDEX iUser;          // the value handed to a class precache, else 0
};

struct CRecordedSound {
  INDEX iTick = 0;
  SLONG slOwner = -1;   // entity ID of the owner of the sound object, -1 for none
  CTString strFile{};   // the sound file played ("" for a stop)
  ULONG ulFlags = 0;    // play flags
  FLOAT fFalloff = 0;
  FLOAT fHotSpot = 0;
  FLOAT fVolume = 0;
  FLOAT fPitch = 0;
  BOOL bStop = FALSE;   // a stop, not a start
  BOOL bPause = FALSE;  // a pause of a playing sound, not a start (its file is the one paused)
  BOOL bResume = FALSE; // a paused sound heard again, not a start
  SQUAD sqOrder = 0;   // its place among every record made (CRecorder::NextOrder)
};

// A call through one of the engine's output interfaces (particles, drawing, force feedback): its name,
// its numbers and its text, as given.
struct CRecordedCall {
  INDEX iTick = 0;
  CTString strCall{};   // e.g. "Particle_RenderSquare", "PutText", "IFeel_PlayEffect"
  std::vector<FLOAT> afArgs{};
  CTString strText{};
  ULONG ulColor = 0;
};

// One amount of damage dealt: compact, since range damage records one per entity it reaches.
struct CRecordedDamage {
  INDEX iTick = 0;
  BOOL bRange = FALSE;  // InflictRangeDamage, else InflictDirectDamage
  SLONG slInflictor = -1;  // entity ID, -1 for none
  SLONG slTarget = -1;
  INDEX dmtType = 0;
  FLOAT fAmount = 0;
  SLONG slBy = -1;      // the entity whose handler dealt it (a projectile for its launcher), -1 for none
  SLONG slFrom = -1;    // the entity whose operation dealt it (a bullet its shooter's handler launched)
  SQUAD sqOrder = 0;   // its place among every record made (CRecorder::NextOrder)
};

// A launch of a projectile (LaunchAsFreeProjectile, LaunchAsPropelledProjectile).
struct CRecordedLaunch {
  INDEX iTick = 0;
  SLONG slID = -1;
  CTString strClass{};
  SLONG slLauncher = -1;  // -1 for none
  SLONG slBy = -1;      // the entity whose handler launched it (the projectile itself, in its own start), -1 for none
  BOOL bPropelled = FALSE;  // keeps its speed, else thrown
  FLOAT3D vVelocity{};  // absolute, as launched
  SQUAD sqOrder = 0;   // its place among every record made (CRecorder::NextOrder)
};

// A placement made at once by CEntity::Teleport.
struct CRecordedTeleport {
  INDEX iTick = 0;
  SLONG slID = -1;      // the entity moved
  SLONG slBy = -1;      // the entity whose handler moved it (itself when it placed itself), -1 for none
  FLOAT3D vPosition{};  // where it was put
  SQUAD sqOrder = 0;   // its place among every record made (CRecorder::NextOrder)
};

// A throw made by CMovableEntity::FakeJump (a bouncer's).
struct CRecordedJump {
  INDEX iTick = 0;
  SLONG slID = -1;      // the entity thrown
  FLOAT3D vVelocity{};  // absolute, as thrown
  SQUAD sqOrder = 0;   // its place among every record made (CRecorder::NextOrder)
};

// An impulse added to an entity's velocity (CMovableEntity::GiveImpulseTranslationAbsolute, or Relative
// as it turns into one).
struct CRecordedImpulse {
  INDEX iTick = 0;
  SLONG slID = -1;      // the entity pushed
  SLONG slBy = -1;      // the entity whose handler pushed it, -1 for none
  FLOAT3D vImpulse{};   // absolute, as added
  SQUAD sqOrder = 0;   // its place among every record made (CRecorder::NextOrder)
};

// An entity given another parent, or none (CEntity::SetParent, when the parent changes).
struct CRecordedParent {
  INDEX iTick = 0;
  SLONG slID = -1;      // the child
  SLONG slParent = -1;  // its new parent, -1 for none
  SLONG slBy = -1;      // the entity whose handler made the change, -1 for none
  SQUAD sqOrder = 0;   // its place among every record made (CRecorder::NextOrder)
};

// An entity entering a state its class's table names (CRationalEntity's Jump or Call), of the states
// watched (CRecorder::rec_setStatesWatched).
struct CEventHandlerEntry;
struct CRecordedState {
  INDEX iTick = 0;
  SLONG slID = -1;                           // the entity
  const CEventHandlerEntry *pehe = nullptr;  // the state's row in its class's table
  SQUAD sqOrder = 0;                         // its place among every record made (CRecorder::NextOrder)
};

// A sound listener handed to the sound library (CSoundLibrary::Listen).
struct CRecordedListen {
  INDEX iTick = 0;
  FLOAT3D vPosition{};
  FLOATmatrix3D mRotation{};
  FLOAT3D vSpeed{};
  FLOAT fVolume = 0;
  FLOAT fFilter = 0;
  SLONG slEntity = -1;  // the listening entity's ID, -1 for none
  INDEX iEnvironmentType = 0;
  FLOAT fEnvironmentSize = 0;
};

class ENGINE_API CRecorder {
public:
  std::vector<CTString> rec_astrConsole;       // every CPrintF text, as printed
  std::vector<CTString> rec_astrWarnings;      // every WarningMessage text
  std::vector<CRecordedWarning> rec_awWarnings;  // the same with where each came from
  std::vector<CRecordedEvent> rec_aeEvents;    // every delivered event, while rec_bEvents is set
  std::vector<CRecordedEntity> rec_aeCreated;
  std::vector<CRecordedEntity> rec_aeDestroyed;
  std::vector<CRecordedHook> rec_ahHooks;
  std::vector<CRecordedPrecache> rec_apPrecaches;
  std::vector<CRecordedSound> rec_asSounds;
  std::vector<CRecordedCall> rec_acParticles;
  std::vector<CRecordedCall> rec_acDraws;
  std::vector<CRecordedCall> rec_acFeedback;
  std::vector<CRecordedDamage> rec_adDamage;
  std::vector<CRecordedLaunch> rec_alLaunches;
  std::vector<CRecordedTeleport> rec_atTeleports;
  std::vector<CRecordedJump> rec_ajJumps;
  std::vector<CRecordedImpulse> rec_aiImpulses;
  std::vector<CRecordedParent> rec_apParents;
  std::vector<CRecordedListen> rec_alListens;
  // Entries into states are listed only for the rows watched: every entity jumps and calls all the time.
  std::vector<CRecordedState> rec_asStates;
  std::unordered_set<const CEventHandlerEntry *> rec_setStatesWatched;
  // The list of delivered events can be turned off (benchmarks, the host): they are still counted and
  // handed to the event sink.
  BOOL rec_bEvents = TRUE;
  SQUAD rec_ctEvents = 0;                      // events delivered, listed or not
  // So can the list of particle calls (benchmarks): the primitives drawn are still counted.
  BOOL rec_bParticles = TRUE;
  SQUAD rec_ctParticlePrimitives = 0;          // squares, lines and quads drawn, listed or not
  // The same by the file of the batch's texture ("" for none), so a run tells what it drew; clearing sets
  // the counts to 0 and keeps the textures.
  std::map<std::string, SQUAD> rec_mapParticlePrimitivesByTexture;
  // Which life of the map this is: new in each recorder, so what holds one of its counts knows when a
  // recorder put in its place has taken it away.
  SQUAD rec_iTextureCountsLife = NextTextureCountsLife();
  static SQUAD NextTextureCountsLife();
  // So can the draw list (benchmarks, the host): nothing is appended to rec_acDraws while it is off, and
  // the calls are still counted.
  BOOL rec_bDraws = TRUE;
  SQUAD rec_ctDraws = 0;                       // calls that go to the draw list, listed or not
  SQUAD rec_ctDrawQuads = 0;                   // AddTexture calls among them
  SQUAD rec_ctDrawTexts = 0;                   // PutText, PutTextC, PutTextR and PutTextCXY calls among them
  SQUAD rec_sqNextOrder = 0;

  // Called with each console text as it is printed, with its place in the order of the records (the host
  // prints them among the other lines).
  std::function<void(const CTString &, SQUAD sqOrder)> rec_pConsoleSink;
  std::function<void(const CRecordedWarning &)> rec_pWarningSink;
  // Called with each delivered event (the host prints them).
  std::function<void(const CRecordedEvent &)> rec_pEventSink;
  // Called with each launch as it is recorded, while the launched entity is as it was launched (the host
  // reads its kind and launcher then: it may be gone before the tick ends).
  std::function<void(const CRecordedLaunch &)> rec_pLaunchSink;

  // The place of the next record in the order things happened: every timed record and console text
  // takes one, so that records of different lists can be told in the order they were made.
  SQUAD NextOrder() { return rec_sqNextOrder++; }

  // The event numbered in the order as its delivery began, before what its handler did.
  void RecordEvent(const CRecordedEvent &re);

  void Clear();
  // The console output joined into one text.
  CTString ConsoleText() const;
};
ENGINE_API extern CRecorder *_pRecorder;
