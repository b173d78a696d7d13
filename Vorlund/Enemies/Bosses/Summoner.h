#pragma once
// The summoner: a boss that never walks. It waits unseen and unhurt until triggered, then stands in its
// arena and fills it with copies of its template enemies, lobbed by spawner projectiles to points near
// its spawn markers: the more health it has lost, the more of its second and third groups, and the more
// fighting it lets the arena hold before it summons in full again. After each summoning it teleports
// between its markers, immaterial on the way. Only players hurt it. It dies in a long explosion sequence
// at its death marker that first clears the arena.
// One class in several files, one per concern: Summoner.cpp holds the tables, the record and the small
// operations, SummonerDamage.cpp its damage intake, set-up check and staff particles,
// SummonerSummoning.cpp the arena check and the summoning, SummonerMainLoop.cpp its start, main loop and
// teleport, SummonerDeath.cpp its death.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Particles/Emiter.h>
#include <vector>

class CMusicHolder;

namespace vl::summoner {
// The two lists of the arena's entities, the check's (0) and the death sweep's (1): each lives for the
// module's run, so that once its room suits the arena, filling it allocates nothing.
std::vector<CEntity *> &ArenaList(INDEX iList);
// The entities whose position lies in the area marker's box, in the list's place.
void FillArenaList(std::vector<CEntity *> &apen, CEntity *penArea);
}  // namespace vl::summoner

// Sent only to itself after a summoning: teleport fWait seconds from now. Its code is the air
// elemental's growth event's too, so only an ESummonerTeleport itself is read as one.
class VL_API ESummonerTeleport : public TEntityEvent<ESummonerTeleport, EVENTCODE(347, 0)> {
public:
  FLOAT fWait = 0.0f;
};

// A row of the summoning table: from this share of the health down, how many of each group a full
// summoning launches.
struct SummonRow {
  INDEX sr_iHealthPercent;
  INDEX sr_aiMin[3];
  INDEX sr_aiMax[3];
};

class VL_API CSummoner : public CEnemyBase {
  VL_ENTITY_CLASS(CSummoner, CEnemyBase, 347)
  static constexpr SLONG CLASS_BASE = 0x15B00;
  static constexpr SLONG CLASS_BLOOD_SPRAY = 0x15B01;
  static constexpr SLONG CLASS_SPAWNER_PROJECTILE = 0x15B02;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x15B03;
  static constexpr SLONG CLASS_EFFECTOR = 0x15B04;
  static constexpr SLONG MODEL_SUMMONER = 0x15B0A;
  static constexpr SLONG TEXTURE_SUMMONER = 0x15B0B;
  static constexpr SLONG MODEL_STAFF = 0x15B0C;
  static constexpr SLONG TEXTURE_STAFF = 0x15B0D;
  static constexpr SLONG MODEL_CLOTH01 = 0x15B10;
  static constexpr SLONG MODEL_CLOTH02 = 0x15B11;
  static constexpr SLONG MODEL_CLOTH03 = 0x15B12;
  static constexpr SLONG MODEL_FLESH = 0x15B13;
  static constexpr SLONG TEXTURE_FLESH = 0x15B14;
  static constexpr SLONG SOUND_LAUGH = 0x15B65;
  static constexpr SLONG SOUND_EXPLODE = 0x15B66;
  static constexpr SLONG SOUND_TREMORS = 0x15B67;
  static constexpr SLONG SOUND_DEATH = 0x15B68;
  static constexpr SLONG SOUND_LAST_WORDS = 0x15B69;
  static constexpr SLONG SOUND_FIRE = 0x15B6A;
  static constexpr SLONG SOUND_MATERIALIZE = 0x15B6B;
  static constexpr SLONG SOUND_CHIMES = 0x15B6C;
  static constexpr SLONG SOUND_TELEPORT = 0x15B6D;
  static constexpr SLONG SOUND_QUOTE01 = 0x15B96;
  static constexpr INDEX ctQuotes = 9;

  // The body's animations, and where the staff hangs.
  static constexpr INDEX ANIM_STAND = 1;
  static constexpr INDEX ANIM_SUMMON = 2;
  static constexpr INDEX ANIM_DISAPPEAR = 3;
  static constexpr INDEX ANIM_APPEAR = 4;
  static constexpr INDEX ANIM_BUILD_UP = 5;
  static constexpr INDEX ANIM_DYING = 6;
  static constexpr INDEX ATT_STAFF = 0;     // on the body
  static constexpr INDEX ATT_STAFF_TIP = 0; // on the staff: where its particles rise

  // The reminders it sends itself; the main loop's wait takes them by this value.
  enum Reminder : INDEX {
    REMINDER_FUSS_CHECK = 128,
    REMINDER_TELEPORT = 129,
  };

  static constexpr INDEX ctGroups = 3;
  static constexpr INDEX ctSlots = 6;
  static constexpr INDEX ctSummonRows = 6;
  static const SummonRow asrSummoning[ctSummonRows];

  // ---- properties, in table order (the saved state)
  BOOL m_bImmaterial;
  CEntityPointer m_penBeginDeathTarget;
  CEntityPointer m_penEndDeathTarget;
  CEntityPointer m_penExplodeTarget;
  BOOL m_bSpareFlag;
  FLOAT m_fAttackPeriod;
  FLOAT m_fImmaterialDuration;
  FLOAT m_fCorporealDuration;  // edited and saved; nothing reads it
  FLOAT m_fSpareTime;
  FLOAT m_fStretch;
  INDEX m_iSpareCount;
  CEntityPointer m_penControlArea;
  INDEX m_iGroup01Count;
  CEntityPointer m_apenGroup01Templates[ctSlots];
  INDEX m_iGroup02Count;
  CEntityPointer m_apenGroup02Templates[ctSlots];
  INDEX m_iGroup03Count;
  CEntityPointer m_apenGroup03Templates[ctSlots];
  CEntityPointer m_penTeleportMarker;
  INDEX m_iTeleportMarkers;
  CEntityPointer m_penSpawnMarker;
  INDEX m_iSpawnMarkers;
  FLOAT m_fSpareValue;
  FLOAT m_fFuss;
  INDEX m_iSpareIndex;
  FLOAT m_fCurrentMaxFuss;
  FLOAT m_fMaxBeginFuss;
  FLOAT m_fMaxEndFuss;
  INDEX m_iSummonStep;
  BOOL m_bFullSummon;
  BOOL m_bSummonedSinceTeleport;
  FLOAT m_fDamageSinceSummon;
  BOOL m_bExploded;
  BOOL m_bDying;
  FLOAT m_fSpareWait;
  FLOAT m_fPostExplosionWait;
  CEntityPointer m_penDeathInflictor;
  CEntityPointer m_penKillerPlayer;
  FLOAT3D m_vSparePosition;
  CEntityPointer m_penDeathMarker;
  INDEX m_iExplosionsLeft;
  INDEX m_iQuote;
  FLOAT m_tmDisappearStart;
  FLOAT m_tmLastStaffParticles;
  CSoundObject m_soChannel1;
  CSoundObject m_soChannel2;
  CSoundObject m_soChannel3;
  CSoundObject m_soChannel4;

  CEmiter m_emEmiter;  // no property: saved in its own chunk after the entity's

  // ---- engine operations and the small virtual operations (Summoner.cpp)
  void Read_t(CTStream *istr) override;
  void Write_t(CTStream *ostr) override;
  void Precache() override;
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;
  void *GetEntityInfo() override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  const CTFileName &GetComputerMessageName() const override;
  void SizeModel() override {}
  void BlowUp() override {}
  void StandingAnim() override;
  void StandingAnimFight() override;
  void WalkingAnim() override;
  void RunningAnim() override;
  void RotatingAnim() override;
  void IdleSound() override {}
  // A group's slots and its count of filled ones (g 0 to 2).
  CEntityPointer *GroupSlots(INDEX g);
  INDEX &GroupCount(INDEX g);
  void PlayAnim(INDEX iAnim, ULONG ulFlags);
  FLOAT AnimLength(INDEX iAnim);
  void PlayNextQuote();

  // ---- damage, the set-up check and the staff particles (SummonerDamage.cpp)
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  BOOL ValidateSetup();
  void RenderParticles() override;
  // Where the staff's particles rise from, and how that point is turned, in the summoner's frame.
  void StaffTip(FLOAT3D &vPos, FLOATmatrix3D &mRot);
  void AddStaffParticles();

  // ---- the arena and the summoning (SummonerSummoning.cpp)
  void CountEnemiesInArea(INDEX &ctEnemies, FLOAT &fScore);
  static FLOAT FussFactor(INDEX ctEnemies);
  void UpdateFussStatus();
  CEntity *ChooseTemplate(INDEX iGroup);
  FLOAT3D RandomSpawnPosition();
  void LaunchTemplate(const FLOAT3D &vTarget, CEntity *penTemplate);
  void ChangeEnemyTotals(INDEX iAmount);
  CMusicHolder *FindMusicHolder();
  // One enemy of the group launched and counted in; its template's score.
  FLOAT LaunchOne(INDEX iGroup, CMusicHolder *pmh);
  void FullSummoning();
  void SmallSummoning();
  void RequestTeleport();
  // Whether the entity counts as a fighter of the arena.
  static BOOL IsArenaEnemy(CEntity *pen);

  // ---- start, main loop and teleport (SummonerMainLoop.cpp)
  // The length of a chain from its first marker, each marker counted once: a chain that comes back to a
  // marker it passed ends there, with a warning.
  INDEX CountChain(CEntity *penFirst, const char *strChain);
  void OnLoopReminder(const CEntityEvent &ee);
  FLOAT3D TeleportDestination();
  ANGLE3D FacingFrom(const FLOAT3D &vFrom);
  void Hide();
  void Show();
  void StartWorldShake(FLOAT tmStart, FLOAT fIntensity, BOOL bFadeIn);
  void SpawnDustFall();
  void SpawnTeleportEffect();
  void SpawnBasicEffect(const CPlacement3D &pl, const ESpawnEffect &eSpawn);
  static BOOL AllPlayersFartherThan(const FLOAT3D &vPoint, FLOAT fDistance);

  // ---- death (SummonerDeath.cpp)
  void KillAllEnemies(const EDeath &eDeath);
  void ExplodeBody();
  void DeathExplosion(INDEX k);
  EDeath DeathByInflictor() const;

  // ---- the state machine: each procedure with its steps, in the order they run
  VL_MAIN();
  VL_STATE(WaitSetUpTick, 0x36);
  VL_STATE(SetUp, 0x37);
  VL_STATE(Dormant, 0x38);  // every event but the trigger swallowed
  VL_STATE(FirstAppearance, 0x39);
  VL_STATE(WaitFirstAppear, 0x3a);
  VL_STATE(EnterLoop, 0x3b);
  VL_STATE(SummonerLoop, 0x33);
  VL_STATE(LoopWait, 0x34);
  VL_STATE(PreMainLoop, 0x2b);
  VL_STATE(CallEmpty, 0x2c);
  VL_STATE(PreMainLoopDone, 0x2d);
  VL_STATE(Empty, 0x2a);
  // Fire: a full summoning by the table, or a small one in a busy arena. Hit is the same.
  VL_STATE(Fire, 0x04);
  VL_STATE(WaitFullSummon, 0x05);
  VL_STATE(FullSummon, 0x06);
  VL_STATE(WaitFullAnimEnd, 0x07);
  VL_STATE(FullSummonEnd, 0x08);
  VL_STATE(Laugh, 0x11);
  VL_STATE(WaitAfterLaugh, 0x09);
  VL_STATE(SmallQuote, 0x0a);
  VL_STATE(WaitSmallSummon, 0x0b);
  VL_STATE(SmallSummon, 0x0c);
  VL_STATE(WaitAfterSmallSummon, 0x0d);
  VL_STATE(SmallSummonOver, 0x0e);
  VL_STATE(SmallSummonEnd, 0x0f);
  VL_STATE(Summoned, 0x10);
  VL_STATE(FireDone, 0x12);
  VL_STATE(Hit, 0x13);
  // The teleport: the disappearance, hidden for a while, the appearance somewhere else.
  VL_STATE(StartTeleport, 0x01);
  VL_STATE(WaitDisappear, 0x02);
  VL_STATE(Disappeared, 0x03);
  VL_STATE(TeleportToMarker, 0x2e);
  VL_STATE(WaitHidden, 0x2f);
  VL_STATE(Reappear, 0x30);
  VL_STATE(WaitReappear, 0x31);
  VL_STATE(Reappeared, 0x32);
  // Dying: the arena cleared, the death teleport, the build-up, the body and nineteen explosions.
  VL_STATE(Die, 0x14);
  VL_STATE(WaitLastWords, 0x15);
  VL_STATE(LastWordsOver, 0x16);
  VL_STATE(CallDeathTeleport, 0x17);
  VL_STATE(FinalSequence, 0x18);
  VL_STATE(WaitBuildUp, 0x19);
  VL_STATE(BodyExplosion, 0x1a);
  VL_STATE(DeathExplosions, 0x1d);
  VL_STATE(WaitNextExplosion, 0x1b);
  VL_STATE(NextExplosion, 0x1c);
  VL_STATE(WaitPostExplosion, 0x1e);
  VL_STATE(PostExplosionOver, 0x1f);
  VL_STATE(DeathSequenceEnd, 0x20);
  VL_STATE(TeleportToDeathMarker, 0x21);
  VL_STATE(WaitDeathDisappear, 0x22);
  VL_STATE(DeathHide, 0x23);
  VL_STATE(WaitDeathHidden, 0x24);
  VL_STATE(DeathArrive, 0x25);
  VL_STATE(WaitDeathArrived, 0x26);
  VL_STATE(DeathShow, 0x27);
  VL_STATE(WaitDeathAppear, 0x28);
  VL_STATE(DeathTeleportDone, 0x29);
  // The step after the main wait, which never ends.
  VL_RESERVED_STATES(0x35);
};
