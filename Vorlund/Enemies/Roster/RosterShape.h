#pragma once
// What every enemy of the roster shares. A class gives two records as data beside it: its look (gait,
// wounds, deaths with their dust, voice, corpse) and a row per variant (texture, attachments, numbers,
// body, statistics word, computer message). The base Shape, over the common enemy or one of its modes,
// makes the common forms of the virtual operations from them, sets a Main up and enters the main loop
// of its own base. A class keeps as code only its attacks and the operations that truly differ.
// Headman.* is the example a new class copies.
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <array>
#include <initializer_list>
#include <optional>

namespace vl::roster {

// ---- numbers drawn once

// FRnd() scaled and divided, written as the descriptions write it: `10 * Rnd()`, `Rnd() / 3`.
struct Rnd {
  FLOAT fScale = 1;
  FLOAT fDivisor = 1;
};
constexpr Rnd operator*(FLOAT f, Rnd r) { return {f * r.fScale, r.fDivisor}; }
constexpr Rnd operator/(Rnd r, FLOAT f) { return {r.fScale, r.fDivisor * f}; }

// A number that is fixed (`0.05f`) or drawn when it is taken (`500 + 10 * Rnd()`, `0.5f + Rnd() / 3`).
// A fixed one draws nothing, so that the draws of a set-up stay the ones its description makes.
class Drawn {
public:
  constexpr Drawn(FLOAT fFixed = 0) : d_fBase(fFixed) {}
  constexpr Drawn(Rnd rnd) : d_rnd(rnd), d_bDrawn(true) {}
  constexpr Drawn(FLOAT fBase, Rnd rnd) : d_fBase(fBase), d_rnd(rnd), d_bDrawn(true) {}
  // Computed as written, scaled and then divided: x / 3 and x * (1 / 3) differ in the last bit, and the
  // end of a wait may then fall into another tick.
  FLOAT Of(CEntity &en) const;

private:
  FLOAT d_fBase = 0;
  Rnd d_rnd;
  bool d_bDrawn = false;
};
constexpr Drawn operator+(FLOAT fBase, Rnd rnd) { return Drawn(fBase, rnd); }

// ---- the row of a variant

// The six speeds, drawn in this order; one not given is not written.
struct Speeds {
  std::optional<Drawn> walk = {}, walkRotate = {}, attackRun = {}, attackRotate = {}, closeRun = {}, closeRotate = {};
};

// Distances (m) and fire times (s); one not given is not written.
struct Ranges {
  std::optional<FLOAT> fAttackDistance = {}, fCloseDistance = {}, fStopDistance = {}, fAttackFireTime = {},
      fCloseFireTime = {}, fIgnoreRange = {};
};

// An attachment of the body: the position on the model, its model and texture components.
struct Attachment {
  INDEX iPosition = -1;  // none
  SLONG idModel = 0;
  SLONG idTexture = 0;
};

// A variant as Main sets it up and the operations read it. A value not given is not written, so the
// framework's default (or what the class's own code sets) stays. A class whose variants share values
// gives them as a row of their own and sets it up first.
struct Variant {
  SLONG idTexture = -1;  // the main texture
  std::array<Attachment, 4> aatAttachments = {};
  std::optional<FLOAT> fHealth = {};  // and the maximum health
  std::optional<FLOAT> tmHoldBreath = {};  // how long it lasts without breathing
  std::optional<FLOAT> fDensity = {};
  std::optional<FLOAT> fScore = {};
  Speeds speeds = {};
  Ranges ranges = {};
  std::optional<FLOAT> fBlowUpAmount = {};
  std::optional<INDEX> ctBodyParts = {};
  std::optional<FLOAT> fWoundDamage = {};
  std::optional<FLOAT> fStepHeight = {};  // what a "Step height" still at -1 becomes
  EntityInfo eiBody = {};
  const char *strStatistics = "";  // appended to the class name in the statistics
  CTFileName fnmMessage = {};      // the computer message: one object per row, the same for the whole run
};

// ---- the look of a class (or of one of its variants)

// The looping animations of moving about; none stands or runs as below.
struct Gait {
  INDEX iStand = -1;        // none: the base's
  INDEX iFightStance = -1;  // none: the base's, which stands
  INDEX iWalk = -1;         // none: runs
  INDEX iRun = -1;          // none: the base's
  INDEX iRotate = -1;       // none: runs
};

// Animations one of which IRnd() picks; a single one draws nothing.
class AnimChoice {
public:
  constexpr AnimChoice() = default;
  // More than five is out of range.
  constexpr AnimChoice(std::initializer_list<INDEX> aiAnims) {
    for (INDEX iAnim : aiAnims) ac_aiAnims.at((size_t)ac_ct++) = iAnim;
  }
  INDEX Count() const { return ac_ct; }
  INDEX Pick(CEntity &en) const { return ac_ct == 1 ? ac_aiAnims[0] : ac_aiAnims[en.IRnd() % (ULONG)ac_ct]; }

private:
  std::array<INDEX, 5> ac_aiAnims = {};
  INDEX ac_ct = 0;
};

// The death animations by where the recent hits came from: the front (the damage against the heading) or
// behind; a weak one, where given, for hits of less than 10 along the heading.
struct DeathAnims {
  INDEX iFront = -1;  // none: the base's
  INDEX iFrontWeak = -1;
  INDEX iBack = -1;
  INDEX iBackWeak = -1;
};

// The dust a death animation raises when the body lands: after how long, and how large.
struct Dust {
  INDEX iAnim = -1;
  FLOAT tmDust = -1;
  FLOAT3D vStretch = FLOAT3D(1, 1, 1);
};

// The sounds of the main sound object; none is the base's (silence).
struct Voice {
  SLONG idIdle = -1;
  SLONG idSight = -1;
  SLONG idWound = -1;
  SLONG idDeath = -1;
  ULONG ulFlags = SOF_3D;  // the play flags of all four: positional, once
  // None of the four is heard while the gait's looping sound plays (a scream on the same sound object).
  bool bHushedByGaitSound = false;
};

// A looping sound that goes with the gait (a run sound, a mumble, a scream): what each gait does to it.
enum class GaitSound : UBYTE { Keep, Start, Stop };
struct GaitLoop {
  GaitSound stand = GaitSound::Keep;
  GaitSound fight = GaitSound::Keep;  // the fighting stance
  GaitSound walk = GaitSound::Keep;
  GaitSound run = GaitSound::Keep;
  GaitSound rotate = GaitSound::Keep;
};
inline constexpr GaitLoop glNone = {};
// A run sound: running starts it, every other gait stops it.
inline constexpr GaitLoop glRunSound = {
    .stand = GaitSound::Stop, .walk = GaitSound::Stop, .run = GaitSound::Start, .rotate = GaitSound::Stop};

struct Look {
  Gait gait = {};
  AnimChoice wounds = {};  // none: the base's
  DeathAnims deaths = {};
  std::array<Dust, 4> adDust = {};
  Voice voice = {};
  INDEX iCorpseBox = -1;  // the dead body's collision box, when the engine has room for it
  std::optional<FLOAT> fCorpseDensity = {};
};

// ---- flags and settings of the roster

// Animation play flags: the looping form of the standing, walking and running animations.
constexpr ULONG AOF_LOOPING_FORM = AOF_LOOPING | AOF_NORESTART;
static_assert(AOF_LOOPING_FORM == 6);
// Sound flags: positional once, positional looping.
constexpr ULONG SOF_ONCE_3D = SOF_3D;
constexpr ULONG SOF_LOOP_3D = SOF_3D | SOF_LOOP;
static_assert(SOF_ONCE_3D == 2 && SOF_LOOP_3D == 3);

// The 3-D settings of the roster's sounds that carry far (the framework gives the voice 80, 5, 1, 1).
struct Sound3D {
  FLOAT fFallOff;
  FLOAT fHotSpot;
  FLOAT fVolume;
  FLOAT fPitch;
};
inline constexpr Sound3D s3dFar = {.fFallOff = 160, .fHotSpot = 50, .fVolume = 1, .fPitch = 1};
// The voice of the big ones: as far, twice as loud.
inline constexpr Sound3D s3dFarLoud = {.fFallOff = 160, .fHotSpot = 50, .fVolume = 2, .fPitch = 1};

// One shot of a volley: its heading off the aim, the fire channel it sounds on (by the class's count)
// and the wait after it.
struct VolleyShot {
  ANGLE aHeading = 0;
  INDEX iChannel = 0;
  Drawn tmAfter = 0.0f;
};

// A blast that takes the enemy with it: its own hit, explosion damage around, the bomb with its debris and
// smoke.
struct Blast {
  INDEX dmtSelf = DMT_CLOSERANGE;
  FLOAT fSelfDamage = 100;
  FLOAT fRangeDamage = 0;
  FLOAT fHotSpot = 0;
  FLOAT fFallOff = 0;
};

// ---- the common forms, for any base the roster stands on

void InitBody(CEnemyBase &en, ULONG ulPhysicsFlags);
void SetLivingBody(CEnemyBase &en, ULONG ulPhysicsFlags);
void SetFullHealth(CEnemyBase &en, FLOAT fHealth);
void SetUpVariant(CEnemyBase &en, const Variant &v);
// Speeds and ranges into where a mode keeps them, in the order of their records: the speeds drawn in it.
void SetSpeeds(CEntity &en, const Speeds &sp, const std::array<FLOAT *, 6> &apfInto);
void SetRanges(const Ranges &rg, const std::array<FLOAT *, 6> &apfInto);
void StretchBody(CEnemyBase &en, FLOAT fStretch);
void CarryFar(std::initializer_list<CSoundObject *> apso, const Sound3D &s3d = s3dFar);
// The heavy enemies take half of a bullet of more than 100.
FLOAT HalveHeavyBullet(INDEX dmtType, FLOAT fAmount);
BOOL IsHitOfOwnClass(CEnemyBase &en, CEntity *penInflictor);
FLOAT DamageAlongHeading(CEnemyBase &en);
// Each returns FALSE (or an animation below 0) where the look gives nothing, and the base's form runs.
BOOL PlayLooping(CEnemyBase &en, INDEX iAnim);
BOOL PlayVoice(CEnemyBase &en, SLONG idSound, ULONG ulFlags);
INDEX PlayWound(CEnemyBase &en, const Look &lk);
INDEX PlayDeath(CEnemyBase &en, const Look &lk);
BOOL DustOfDeath(CEnemyBase &en, const Look &lk, FLOAT3D &vStretch, FLOAT &tmDust);
BOOL LayCorpse(CEnemyBase &en, const Look &lk);
FLOAT BeginAttackTail(CEnemyBase &en);
// A blow at the current enemy, along the line to it; none without one.
void StrikeEnemy(CEnemyBase &en, INDEX dmtType, FLOAT fDamage);
CTString KillText(const char *strTranslated, const CTString &strPlayerName);
// A basic effect of the class's own effect component there, of its natural size and colour.
CEntity *SpawnEffectOf(CEnemyBase &en, SLONG idEffectClass, const CPlacement3D &pl, BasicEffectType betType);
// Centred where it hits, upward; the effects are of the class's basic effect component.
void BlowSelfUp(CEnemyBase &en, SLONG idEffectClass, const FLOAT3D &vCentre, const FLOAT3D &vUp, const Blast &bl);

// ---- the base

template <class ModeBase> class VL_API Shape : public ModeBase {
public:
  // The class's records: its look, and the row of its variant (a type the editor does not offer reads
  // the row the class gives it).
  virtual const Look &RosterLook() const = 0;
  virtual const Variant &RosterVariant() const = 0;

  // ---- the common forms of the operations
  // Its own class does not hurt it (a grenade of its kind, say); every other hit goes on unchanged.
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override {
    if (IsHitOfOwnClass(*this, penInflictor)) return;
    ModeBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
  }
  // The engine only reads the record.
  void *GetEntityInfo() override { return const_cast<EntityInfo *>(&RosterVariant().eiBody); }
  BOOL FillEntityStatistics(CEntityStatistics *pes) override {
    ModeBase::FillEntityStatistics(pes);
    pes->es_strName += RosterVariant().strStatistics;
    return TRUE;
  }
  const CTFileName &GetComputerMessageName() const override { return RosterVariant().fnmMessage; }
  // The looping sound of its gait, where it has one: which gaits start and stop it, how, and whether it
  // plays now.
  virtual const GaitLoop &RosterGaitLoop() const { return glNone; }
  virtual void StartGaitSound() {}
  virtual void StopGaitSound() {}
  virtual BOOL GaitSoundPlays() const { return FALSE; }
  void StandingAnim() override {
    if (!PlayLooping(*this, RosterLook().gait.iStand)) ModeBase::StandingAnim();
    FollowGait(RosterGaitLoop().stand);
  }
  void StandingAnimFight() override {
    if (!PlayLooping(*this, RosterLook().gait.iFightStance)) ModeBase::StandingAnimFight();
    FollowGait(RosterGaitLoop().fight);
  }
  void WalkingAnim() override {
    if (!PlayLooping(*this, RosterLook().gait.iWalk)) this->RunningAnim();
    FollowGait(RosterGaitLoop().walk);
  }
  void RunningAnim() override {
    if (!PlayLooping(*this, RosterLook().gait.iRun)) ModeBase::RunningAnim();
    FollowGait(RosterGaitLoop().run);
  }
  void RotatingAnim() override {
    if (!PlayLooping(*this, RosterLook().gait.iRotate)) this->RunningAnim();
    FollowGait(RosterGaitLoop().rotate);
  }
  void FollowGait(GaitSound gs) {
    if (gs == GaitSound::Start) StartGaitSound();
    if (gs == GaitSound::Stop) StopGaitSound();
  }
  INDEX AnimForDamage(FLOAT fDamage) override {
    const INDEX iAnim = PlayWound(*this, RosterLook());
    return iAnim >= 0 ? iAnim : ModeBase::AnimForDamage(fDamage);
  }
  INDEX AnimForDeath() override {
    const INDEX iAnim = PlayDeath(*this, RosterLook());
    return iAnim >= 0 ? iAnim : ModeBase::AnimForDeath();
  }
  FLOAT WaitForDust(FLOAT3D &vStretch) override {
    FLOAT tmDust;
    return DustOfDeath(*this, RosterLook(), vStretch, tmDust) ? tmDust : ModeBase::WaitForDust(vStretch);
  }
  void DeathNotify() override {
    if (!LayCorpse(*this, RosterLook())) ModeBase::DeathNotify();
  }
  void IdleSound() override {
    if (!Voiced(RosterLook().voice.idIdle)) ModeBase::IdleSound();
  }
  void SightSound() override {
    if (!Voiced(RosterLook().voice.idSight)) ModeBase::SightSound();
  }
  void WoundSound() override {
    if (!Voiced(RosterLook().voice.idWound)) ModeBase::WoundSound();
  }
  void DeathSound() override {
    if (!Voiced(RosterLook().voice.idDeath)) ModeBase::DeathSound();
  }
  // Whether the look's voice took the sound: played it, or kept silent under the gait's sound.
  BOOL Voiced(SLONG idSound) {
    const Voice &vc = RosterLook().voice;
    if (vc.bHushedByGaitSound && GaitSoundPlays()) return TRUE;
    return PlayVoice(*this, idSound, vc.ulFlags);
  }

  // ---- the standard Main
  // A model entity that walks and collides as a body, alive; SetLivingBody for a model of another kind.
  void InitBody(ULONG ulPhysicsFlags) { vl::roster::InitBody(*this, ulPhysicsFlags); }
  void SetLivingBody(ULONG ulPhysicsFlags) { vl::roster::SetLivingBody(*this, ulPhysicsFlags); }
  // Health and its maximum alike.
  void SetFullHealth(FLOAT fHealth) { vl::roster::SetFullHealth(*this, fHealth); }
  // A variant's texture, attachments and numbers, the speeds drawn in their order.
  void SetUpVariant(const Variant &v) { vl::roster::SetUpVariant(*this, v); }
  // The model and its attachments stretched alike on all three axes, and the engine told.
  void StretchBody(FLOAT fStretch) { vl::roster::StretchBody(*this, fStretch); }
  // The last step: the main loop of the base it stands on, as that base's own state.
  void EnterMainLoop() { this->Jump(ModeBase::stMainLoop, FALSE, EVoid()); }

  // ---- steps of attacks and deaths
  // The step after starting an animation with AOF_SMOOTHCHANGE: the engine's wait until it begins, then on.
  template <class Then> BOOL AwaitAnimStart(const CEntityEvent &ee, Then &&then) {
    return vl::CallThen(*this, ee, CMovableModelEntity::stWaitUntilScheduledAnimStarts, std::forward<Then>(then));
  }
  // A volley's shot: the class shoots the row, then the row's wait in the step the class gives the shot.
  template <size_t ct, class Shoot>
  BOOL VolleyStep(const VolleyShot (&avs)[ct], INDEX iShot, const SLONG (&astWaits)[ct], Shoot &&shoot) {
    const VolleyShot &vs = avs[iShot];
    shoot(vs);
    return vl::WaitFor(*this, vs.tmAfter.Of(*this), astWaits[iShot]);
  }
  // The step of a Death override that runs the base's Death (as the base's own state, not the override
  // again) and goes on at its EEnd.
  BOOL CallBaseDeath(const CEntityEvent &ee, SLONG stNext) {
    if (vl::IsStepEntry(ee)) {
      this->Call(ModeBase::stDeath, FALSE, EVoid());
      return TRUE;
    }
    if (!ee.Is<EEnd>()) return FALSE;
    return vl::GoOn(*this, stNext);
  }
};

}  // namespace vl::roster
