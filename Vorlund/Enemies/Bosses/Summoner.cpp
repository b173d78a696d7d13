// The summoner's tables and record, its summoning table and the small operations the common enemy asks
// of it; its behaviour is in the files its header names.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Bosses/Summoner.h>
#include <Vorlund/Enemies/Bosses/SummonerMarker.h>
#include <Vorlund/Enemies/Framework/EnemyMarker.h>
#include <Vorlund/Logic/AreaMarker.h>
#include <cstddef>

// Sets out what the engine must know of the summoner and answers the common enemy's small
// requests. The property table carries the saved state and its defaults, the component table ties
// IDs to assets, and the state table gives the codes that the behaviour steps run under.
// ReceiveDamage picks a row of asrSummoning from the health thresholds a hit crossed and keeps its
// index in m_iSummonStep: a hit from 95 to 65 percent crosses 90 and 70, and the later row, index
// 2, wins. The three template groups are reached by number through agrGroups, which both the
// accessors and the editor's target check use.
template VL_API void ClearToDefault<ESummonerTeleport>(ESummonerTeleport &);

namespace {
// Given to the template slots alone; the other properties in the table pass no colour.
constexpr COLOR colShown = 0x7F0000FF;
}  // namespace

// A group's six template slots, their IDs from the first on, named "Sum. GroupNN Template01" to "06".
#define VL_TEMPLATE_SLOT(idFirst, member, strGroup, i, strSlot)                                                \
  VL_PROPERTY_AT(ENTITYPTR, nullptr, (idFirst) + (i), member, i, "Sum. Group" strGroup " Template" strSlot, 0, colShown, nullptr)
// The six slots are written out because each needs its number both as an array index and as text
// in its name. A different ctSlots therefore needs this list changed with it. With 0x15 as first
// ID, group 01 takes 0x15 to 0x1a, right after its count at 0x14; the next group's count starts at
// 0x1e, so the IDs in between are free.
#define VL_TEMPLATE_SLOTS(idFirst, member, strGroup)                                                           \
  VL_TEMPLATE_SLOT(idFirst, member, strGroup, 0, "01"), VL_TEMPLATE_SLOT(idFirst, member, strGroup, 1, "02"),  \
  VL_TEMPLATE_SLOT(idFirst, member, strGroup, 2, "03"), VL_TEMPLATE_SLOT(idFirst, member, strGroup, 3, "04"),  \
  VL_TEMPLATE_SLOT(idFirst, member, strGroup, 4, "05"), VL_TEMPLATE_SLOT(idFirst, member, strGroup, 5, "06")

// Entries stand in the order of the class's members, not of their IDs: 0x4e comes between 0x46 and
// 0x47, and 0x6f before 0x5f. An ID must stay unique and keep its meaning, or saved state no
// longer matches its member. Some defaults matter to the code: m_tmDisappearStart lies far in the
// past because RenderParticles draws the disappearance for 4 seconds after it, and a 0 would show
// it at the start of a level. The two fuss limits are the ends of a line over lost health: at half
// health 10000 and 60000 give 35000.
VL_PROPERTIES(CSummoner,
  VL_PROPERTY(BOOL, 0x01, m_bImmaterial, "", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 0x02, m_penBeginDeathTarget, "Sum. Begin Death Target", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x03, m_penEndDeathTarget, "Sum. End Death Target", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x04, m_penExplodeTarget, "Sum. Explode Target", 0, nullptr),
  VL_PROPERTY(BOOL, 0x05, m_bSpareFlag, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x06, m_fAttackPeriod, "", 0, 3.0f),
  VL_PROPERTY(FLOAT, 0x07, m_fImmaterialDuration, "Sum. Immaterial Duration", 0, 5.0f),
  VL_PROPERTY(FLOAT, 0x08, m_fCorporealDuration, "Sum. Corporeal Duration", 0, 5.0f),
  VL_PROPERTY(FLOAT, 0x09, m_fSpareTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0a, m_fStretch, "Sum. Stretch", 0, 7.0f),
  VL_PROPERTY(INDEX, 0x0b, m_iSpareCount, "", 0, 1),
  VL_PROPERTY(ENTITYPTR, 0x0c, m_penControlArea, "Sum. Control Area", 0, nullptr),
  VL_PROPERTY(INDEX, 0x14, m_iGroup01Count, "", 0, 0),
  VL_TEMPLATE_SLOTS(0x15, m_apenGroup01Templates, "01"),
  VL_PROPERTY(INDEX, 0x1e, m_iGroup02Count, "", 0, 0),
  VL_TEMPLATE_SLOTS(0x1f, m_apenGroup02Templates, "02"),
  VL_PROPERTY(INDEX, 0x28, m_iGroup03Count, "", 0, 0),
  VL_TEMPLATE_SLOTS(0x29, m_apenGroup03Templates, "03"),
  VL_PROPERTY(ENTITYPTR, 0x3c, m_penTeleportMarker, "Sum. Teleport marker", 0, nullptr),
  VL_PROPERTY(INDEX, 0x3d, m_iTeleportMarkers, "", 0, 0),
  VL_PROPERTY(ENTITYPTR, 0x41, m_penSpawnMarker, "Sum. Enemy spawn marker", 0, nullptr),
  VL_PROPERTY(INDEX, 0x42, m_iSpawnMarkers, "", 0, 0),
  VL_PROPERTY(FLOAT, 0x43, m_fSpareValue, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x46, m_fFuss, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 0x4e, m_iSpareIndex, "", 0, 0),
  VL_PROPERTY(FLOAT, 0x47, m_fCurrentMaxFuss, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x48, m_fMaxBeginFuss, "Sum. Max Begin Fuss", 0, 10000.0f),
  VL_PROPERTY(FLOAT, 0x49, m_fMaxEndFuss, "Sum. Max End Fuss", 0, 60000.0f),
  VL_PROPERTY(INDEX, 0x4b, m_iSummonStep, "", 0, 0),
  VL_PROPERTY(BOOL, 0x4c, m_bFullSummon, "", 0, TRUE),
  VL_PROPERTY(BOOL, 0x4f, m_bSummonedSinceTeleport, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x4d, m_fDamageSinceSummon, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 0x58, m_bExploded, "", 0, FALSE),
  VL_PROPERTY(BOOL, 0x5a, m_bDying, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x5c, m_fSpareWait, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x5d, m_fPostExplosionWait, "", 0, 0.0f),
  VL_PROPERTY(ENTITYPTR, 0x5e, m_penDeathInflictor, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x6f, m_penKillerPlayer, "", 0, nullptr),
  VL_PROPERTY(FLOAT3D, 0x5f, m_vSparePosition, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(ENTITYPTR, 0x60, m_penDeathMarker, "Sum. Death marker", 0, nullptr),
  VL_PROPERTY(INDEX, 0x64, m_iExplosionsLeft, "", 0, 0),
  VL_PROPERTY(INDEX, 0x66, m_iQuote, "", 0, 0),
  VL_PROPERTY(FLOAT, 0x6e, m_tmDisappearStart, "", 0, -1000000.0f),
  VL_PROPERTY(FLOAT, 0x78, m_tmLastStaffParticles, "", 0, 0.0f),
  VL_PROPERTY(SOUNDOBJECT, 0x96, m_soChannel1, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 0x97, m_soChannel2, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 0x98, m_soChannel3, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 0x99, m_soChannel4, "", 0))
VL_COMPONENTS(CSummoner,
  VL_COMPONENT(CLASS, CSummoner::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CSummoner::CLASS_BLOOD_SPRAY, "EFNMClasses\\BloodSpray.ecl"),
  VL_COMPONENT(CLASS, CSummoner::CLASS_SPAWNER_PROJECTILE, "EFNMClasses\\SpawnerProjectile.ecl"),
  VL_COMPONENT(CLASS, CSummoner::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(CLASS, CSummoner::CLASS_EFFECTOR, "EFNMClasses\\Effector.ecl"),
  VL_COMPONENT(MODEL, CSummoner::MODEL_SUMMONER, "EFNMModelsMP\\Enemies\\Summoner\\Summoner.mdl"),
  VL_COMPONENT(TEXTURE, CSummoner::TEXTURE_SUMMONER, "EFNMModelsMP\\Enemies\\Summoner\\Summoner.tex"),
  VL_COMPONENT(MODEL, CSummoner::MODEL_STAFF, "EFNMModelsMP\\Enemies\\Summoner\\Staff.mdl"),
  VL_COMPONENT(TEXTURE, CSummoner::TEXTURE_STAFF, "EFNMModelsMP\\Enemies\\Summoner\\Staff.tex"),
  VL_COMPONENT(MODEL, CSummoner::MODEL_CLOTH01, "EFNMModelsMP\\Enemies\\Summoner\\Debris\\Cloth01.mdl"),
  VL_COMPONENT(MODEL, CSummoner::MODEL_CLOTH02, "EFNMModelsMP\\Enemies\\Summoner\\Debris\\Cloth02.mdl"),
  VL_COMPONENT(MODEL, CSummoner::MODEL_CLOTH03, "EFNMModelsMP\\Enemies\\Summoner\\Debris\\Cloth03.mdl"),
  VL_COMPONENT(MODEL, CSummoner::MODEL_FLESH, "EFNMModels\\Effects\\Debris\\Flesh\\Flesh.mdl"),
  VL_COMPONENT(TEXTURE, CSummoner::TEXTURE_FLESH, "EFNMModels\\Effects\\Debris\\Flesh\\FleshRed.tex"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_LAUGH, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Laugh.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_EXPLODE, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Explode.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_TREMORS, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Tremors.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_DEATH, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Death.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_LAST_WORDS, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\LastWords.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_FIRE, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_CHIMES, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Chimes.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_MATERIALIZE, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Materialize.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_TELEPORT, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Teleport.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_QUOTE01 + 0, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Quote03.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_QUOTE01 + 1, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Quote05.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_QUOTE01 + 2, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Quote07.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_QUOTE01 + 3, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Quote08.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_QUOTE01 + 4, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Quote10.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_QUOTE01 + 5, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Quote11.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_QUOTE01 + 6, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Quote14.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_QUOTE01 + 7, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Quote15.wav"),
  VL_COMPONENT(SOUND, CSummoner::SOUND_QUOTE01 + 8, "EFNMModelsMP\\Enemies\\Summoner\\Sounds\\Quote16.wav"))
// Every state the class keeps, in the record's order; the step after the main wait stands reserved.
VL_STATES(CSummoner,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(StartTeleport, 0x015b0001),
  VL_STEP(WaitDisappear, 0x015b0002),
  VL_STEP(Disappeared, 0x015b0003),
  VL_OVERRIDE(Fire, 0x015b0004, CEnemyBase::stFire),
  VL_STEP(WaitFullSummon, 0x015b0005),
  VL_STEP(FullSummon, 0x015b0006),
  VL_STEP(WaitFullAnimEnd, 0x015b0007),
  VL_STEP(FullSummonEnd, 0x015b0008),
  VL_STEP(WaitAfterLaugh, 0x015b0009),
  VL_STEP(SmallQuote, 0x015b000a),
  VL_STEP(WaitSmallSummon, 0x015b000b),
  VL_STEP(SmallSummon, 0x015b000c),
  VL_STEP(WaitAfterSmallSummon, 0x015b000d),
  VL_STEP(SmallSummonOver, 0x015b000e),
  VL_STEP(SmallSummonEnd, 0x015b000f),
  VL_STEP(Summoned, 0x015b0010),
  VL_STEP(Laugh, 0x015b0011),
  VL_STEP(FireDone, 0x015b0012),
  VL_OVERRIDE(Hit, 0x015b0013, CEnemyBase::stHit),
  VL_OVERRIDE(Die, 0x015b0014, CEnemyBase::stDie),
  VL_STEP(WaitLastWords, 0x015b0015),
  VL_STEP(LastWordsOver, 0x015b0016),
  VL_STEP(CallDeathTeleport, 0x015b0017),
  VL_STEP(FinalSequence, 0x015b0018),
  VL_STEP(WaitBuildUp, 0x015b0019),
  VL_STEP(BodyExplosion, 0x015b001a),
  VL_STEP(WaitNextExplosion, 0x015b001b),
  VL_STEP(NextExplosion, 0x015b001c),
  VL_STEP(DeathExplosions, 0x015b001d),
  VL_STEP(WaitPostExplosion, 0x015b001e),
  VL_STEP(PostExplosionOver, 0x015b001f),
  VL_STEP(DeathSequenceEnd, 0x015b0020),
  VL_PROCEDURE(TeleportToDeathMarker, 0x015b0021),
  VL_STEP(WaitDeathDisappear, 0x015b0022),
  VL_STEP(DeathHide, 0x015b0023),
  VL_STEP(WaitDeathHidden, 0x015b0024),
  VL_STEP(DeathArrive, 0x015b0025),
  VL_STEP(WaitDeathArrived, 0x015b0026),
  VL_STEP(DeathShow, 0x015b0027),
  VL_STEP(WaitDeathAppear, 0x015b0028),
  VL_STEP(DeathTeleportDone, 0x015b0029),
  VL_PROCEDURE(Empty, 0x015b002a),
  VL_OVERRIDE(PreMainLoop, 0x015b002b, CEnemyBase::stPreMainLoop),
  VL_STEP(CallEmpty, 0x015b002c),
  VL_STEP(PreMainLoopDone, 0x015b002d),
  VL_PROCEDURE(TeleportToMarker, 0x015b002e),
  VL_STEP(WaitHidden, 0x015b002f),
  VL_STEP(Reappear, 0x015b0030),
  VL_STEP(WaitReappear, 0x015b0031),
  VL_STEP(Reappeared, 0x015b0032),
  VL_PROCEDURE(SummonerLoop, 0x015b0033),
  VL_STEP(LoopWait, 0x015b0034),
  VL_RESERVED_STEP(0x015b0035),
  VL_STEP(WaitSetUpTick, 0x015b0036),
  VL_STEP(SetUp, 0x015b0037),
  VL_STEP(Dormant, 0x015b0038),
  VL_STEP(FirstAppearance, 0x015b0039),
  VL_STEP(WaitFirstAppear, 0x015b003a),
  VL_STEP(EnterLoop, 0x015b003b))
VL_CLASS_RECORD(CSummoner, vl::names::Summoner, "Thumbnails\\Summoner.tbn")

static_assert(vl_unit_CSummoner::ctProperties == 63 && vl_unit_CSummoner::ctComponents == 32 &&
              vl_unit_CSummoner::ctStates == 60);
// Class number 347 is 0x15b, so the teleport event's code sits just below the state codes, which
// share the upper half and begin at 0x015b0001. The second half ties ctQuotes to the component
// IDs: 0x15B96 + 9 - 1 = 0x15B9E. Adding a quote stops the build here as a reminder that the
// component table needs its entry too.
static_assert(ESummonerTeleport::Code == 0x015b0000 && CSummoner::SOUND_QUOTE01 + CSummoner::ctQuotes - 1 == 0x15b9e);

// Health share, then the least and most of groups 1, 2 and 3.
const SummonRow CSummoner::asrSummoning[ctSummonRows] = {
  {.sr_iHealthPercent = 100, .sr_aiMin = {4, 0, 0}, .sr_aiMax = {7, 0, 0}},
  {.sr_iHealthPercent = 90, .sr_aiMin = {3, 2, 0}, .sr_aiMax = {5, 4, 0}},
  {.sr_iHealthPercent = 70, .sr_aiMin = {3, 3, 0}, .sr_aiMax = {4, 4, 0}},
  {.sr_iHealthPercent = 50, .sr_aiMin = {1, 3, 1}, .sr_aiMax = {3, 5, 1}},
  {.sr_iHealthPercent = 30, .sr_aiMin = {1, 2, 2}, .sr_aiMax = {2, 3, 2}},
  {.sr_iHealthPercent = 15, .sr_aiMin = {1, 2, 2}, .sr_aiMax = {1, 4, 3}},
};

namespace {

const EntityInfo eiSummoner = {
  .eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 1500, .eil_afSourceOffset = {0, 11.9f, 0}, .eil_afTargetOffset = {0, 7, 0}};

// The template groups: their slots and their count of filled ones.
struct GroupRow {
  // A pointer to the whole array member, not to one slot: it needs a summoner to be applied to,
  // and then gives all six slots, with their number known to the compiler.
  CEntityPointer (CSummoner::*gr_papenSlots)[CSummoner::ctSlots];
  // Bound to a summoner in the same way, so that one loop or index can serve the three separately
  // named counts.
  INDEX CSummoner::*gr_piCount;
};
// The order is the meaning of a group index: 0 is group 01, matching the columns of sr_aiMin and
// sr_aiMax. If ctGroups grows, a row must be added here, since one left out would hold null member
// pointers that the accessors would then apply.
constexpr GroupRow agrGroups[CSummoner::ctGroups] = {
  {.gr_papenSlots = &CSummoner::m_apenGroup01Templates, .gr_piCount = &CSummoner::m_iGroup01Count},
  {.gr_papenSlots = &CSummoner::m_apenGroup02Templates, .gr_piCount = &CSummoner::m_iGroup02Count},
  {.gr_papenSlots = &CSummoner::m_apenGroup03Templates, .gr_piCount = &CSummoner::m_iGroup03Count},
};

// The looping flag keeps the stance going. The no-restart flag lets a repeated request for the
// same animation pass without a jump back to its first frame, which matters because five
// operations ask for this one stance.
constexpr ULONG ulStandAnim = AOF_LOOPING | AOF_NORESTART;
// Pins the combined value, so a change to either flag's constant stops the build instead of
// quietly altering how the stance plays.
static_assert(ulStandAnim == 6);

}  // namespace

// The array decays to a pointer to its first slot, inside this entity, so it is good only as long
// as the entity is. The index is not checked here. Slots can be null, and the count tells how many
// are filled but not which, so a walk over the group must cover ctSlots entries and test each one.
CEntityPointer *CSummoner::GroupSlots(INDEX g) { return this->*agrGroups[g].gr_papenSlots; }
// Returned by reference so that a caller can set the count as well as read it. ValidateSetup
// refuses the boss when any of the three is 0.
INDEX &CSummoner::GroupCount(INDEX g) { return this->*agrGroups[g].gr_piCount; }

// The emitter follows the entity in its own chunk.
VL_EMITTER_SAVED_AFTER(CSummoner, CEnemyBase)

void CSummoner::Precache() {
  // The common enemy's assets are loaded by its own version; this override adds to them and does
  // not replace them.
  CEnemyBase::Precache();
  PrecacheClass(CLASS_BLOOD_SPRAY, -1);
  PrecacheClass(CLASS_SPAWNER_PROJECTILE, -1);
  // Names the one kind of basic effect to prepare; another kind would need its own line to be
  // ready in advance.
  PrecacheClass(CLASS_BASIC_EFFECT, BEF_CANNON);
  PrecacheModel(MODEL_SUMMONER);
  PrecacheModel(MODEL_STAFF);
  PrecacheTexture(TEXTURE_SUMMONER);
  PrecacheTexture(TEXTURE_STAFF);
  // Runs over the IDs 0x15B10 to 0x15B13, three cloths and the flesh. The range must stay without
  // gaps, as each number in it is asked for as a model, and a debris model numbered outside it
  // would not be loaded here.
  for (SLONG sl = MODEL_CLOTH01; sl <= MODEL_FLESH; sl++) PrecacheModel(sl);
  PrecacheTexture(TEXTURE_FLESH);
  // Covers 0x15B65 to 0x15B6D by number, so the order of the entries in the component table does
  // not matter, only that no ID in between is unused.
  for (SLONG sl = SOUND_LAUGH; sl <= SOUND_TELEPORT; sl++) PrecacheSound(sl);
  // The quotes need their own loop because their IDs start at 0x15B96, well past the last of the
  // other sounds.
  for (INDEX i = 0; i < ctQuotes; i++) PrecacheSound(SOUND_QUOTE01 + i);
}

// Editor only: templates must be enemies marked "Template", and each marker link its own class.
BOOL CSummoner::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  // The editor names the property by its byte offset in the entity, so the slots are searched
  // first, group by group, for the one that lies there.
  for (const GroupRow &gr : agrGroups) {
    for (INDEX i = 0; i < ctSlots; i++) {
      // The slot is chosen at run time through a member pointer, so its offset is measured from
      // its address. The casts to char pointers make the difference count bytes: slot 1 lies
      // sizeof(CEntityPointer) past slot 0.
      if (slPropertyOffset != (SLONG)((const char *)&(this->*gr.gr_papenSlots)[i] - (const char *)this)) continue;
      const CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(penTarget);
      // The answer is final for a template slot: the base class is not asked. The class test has
      // to come first, since m_bTemplate exists only on an enemy.
      return penEnemy != nullptr && penEnemy->m_bTemplate;
    }
  }
  if (slPropertyOffset == (SLONG)offsetof(CSummoner, m_penControlArea)) return vl::DerivedOf<CAreaMarker>(penTarget) != nullptr;
  // The chain of teleport markers and the single death marker use the same marker class, so one
  // test serves both.
  if (slPropertyOffset == (SLONG)offsetof(CSummoner, m_penTeleportMarker) ||
      slPropertyOffset == (SLONG)offsetof(CSummoner, m_penDeathMarker)) {
    return vl::DerivedOf<CSummonerMarker>(penTarget) != nullptr;
  }
  if (slPropertyOffset == (SLONG)offsetof(CSummoner, m_penSpawnMarker)) return vl::DerivedOf<CEnemyMarker>(penTarget) != nullptr;
  // The begin-death, end-death and explode targets have no rule of their own above, so they are
  // judged by the common enemy's, together with its inherited properties.
  return CEnemyBase::IsTargetValid(slPropertyOffset, penTarget);
}

// The cast only fits the engine's signature. The record is a constant object, so callers must read
// it and not write through the pointer.
void *CSummoner::GetEntityInfo() { return const_cast<EntityInfo *>(&eiSummoner); }

// The death event is left unnamed because the wording is the same for every kind of kill. A
// translation must keep exactly one %s, as the player's name is the only argument; it goes in as a
// plain C string because a string object cannot pass through a format call.
CTString CSummoner::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &) {
  CTString str;
  str.PrintF(TRANS("The Summoner unsummoned %s"), strPlayerName.c_str());
  return str;
}

// The name is returned by reference, so it is a static that outlives the call; it is built once,
// on the first request.
const CTFileName &CSummoner::GetComputerMessageName() const {
  static const CTFileName fnm("DataMP\\Messages\\Enemies\\Summoner.txt");
  return fnm;
}

// This and AnimLength use the entity's own model, so they take the body's ANIM_ numbers. The staff
// is a separate model object hanging from it and is not animated by them.
void CSummoner::PlayAnim(INDEX iAnim, ULONG ulFlags) { GetModelObject()->PlayAnim(iAnim, ulFlags); }
FLOAT CSummoner::AnimLength(INDEX iAnim) { return GetModelObject()->GetAnimLength(iAnim); }

// It stands in every mode of the common enemy's movement.
void CSummoner::StandingAnim() { PlayAnim(ANIM_STAND, ulStandAnim); }
void CSummoner::StandingAnimFight() { PlayAnim(ANIM_STAND, ulStandAnim); }
void CSummoner::WalkingAnim() { PlayAnim(ANIM_STAND, ulStandAnim); }
// Running and turning go through the virtual WalkingAnim, so a class that overrides walking
// changes all three; the two standing operations would stay as they are.
void CSummoner::RunningAnim() { WalkingAnim(); }
void CSummoner::RotatingAnim() { WalkingAnim(); }

// The quotes in the order of their components, starting again after the ninth.
void CSummoner::PlayNextQuote() {
  // The counter itself is never wrapped, only the index: counts 0 to 8 play the nine quotes, and 9
  // % 9 gives 0 again. Count 0 is Quote03.wav, as the component order and not the file's number
  // decides. All quotes share channel 3, so a new one takes the place of one still playing instead
  // of sounding over it.
  PlaySound(m_soChannel3, SOUND_QUOTE01 + m_iQuote % ctQuotes, SOF_3D);
  // The counter is a saved property, so after a load the sequence goes on from where it stood.
  m_iQuote++;
}
