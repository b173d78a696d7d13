/*
 * Holds the settings by which a model holder breaks and spawns what it breaks into. Main checks
 * the replacement slots and shows the editor model; after that the entity is a set of values to be
 * read. SpawnDebris takes the broken holder and goes by m_ddtDebris: a row of the plain table, the
 * fixed palm pieces, or the entity's own children as templates. Dust follows in each case. Sizes
 * and positions come from the broken holder, so one destruction can serve holders of different
 * size and place.
 */
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Movers/ModelDestruction.h>
#include <Vorlund/Movers/ModelHolder2.h>
#include <algorithm>
#include <cmath>

VL_ENUM_DESCRIPTOR(DestructionDebrisType, {DDT_STONE, "Stone"}, {DDT_WOOD, "Wood"}, {DDT_PALM, "Palm"},
                   {DDT_CHILDREN_CUSTOM, "Custom (children)"});
template VL_API void ClearToDefault<DestructionDebrisType>(DestructionDebrisType &);
template VL_API void ClearToDefault<ERangeModelDestruction>(ERangeModelDestruction &);

VL_PROPERTIES(CModelDestruction,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("ModelDestruction")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY_ARRAY_X(ENTITYPTR, 10, m_apenModel, "Model ", 'M', 0xFF000080u, 5, nullptr),
  VL_PROPERTY(FLOAT, 20, m_fHealth, "Health", 'H', 50.0f),
  VL_PROPERTY_ENUM(DestructionDebrisType, 22, m_ddtDebris, "Debris", 'D', DDT_STONE),
  VL_PROPERTY(INDEX, 23, m_ctDebris, "Debris Count", 0, 3),
  VL_PROPERTY(FLOAT, 24, m_fDebrisSize, "Debris Size", 0, 1.0f),
  VL_PROPERTY_ENUM(EntityInfoBodyType, 25, m_eibtBodyType, "Body Type", 0, EIBT_ROCK),
  VL_PROPERTY_ENUM(SprayParticlesType, 26, m_sptType, "Particle Type", 0, SPT_NONE),
  VL_PROPERTY(FLOAT, 27, m_fParticleSize, "Particle Size", 'Z', 1.0f),
  VL_PROPERTY(BOOL, 28, m_bRequireExplosion, "Requires Explosion", 0, FALSE),
  VL_PROPERTY(FLOAT, 29, m_fDebrisLaunchPower, "CC: Debris Launch Power", 'L', 1.0f),
  VL_PROPERTY_ENUM(DebrisParticlesType, 30, m_dptParticles, "CC: Trail particles", 0, DPT_NONE),
  VL_PROPERTY_ENUM(BasicEffectType, 31, m_betStain, "CC: Leave stain", 0, BEF_NONE),
  VL_PROPERTY(FLOAT, 32, m_fLaunchCone, "CC: Launch cone", 0, 45.0f),
  VL_PROPERTY(FLOAT, 33, m_fRndRotH, "CC: Rotation heading", 0, 720.0f),
  VL_PROPERTY(FLOAT, 34, m_fRndRotP, "CC: Rotation pitch", 0, 720.0f),
  VL_PROPERTY(FLOAT, 35, m_fRndRotB, "CC: Rotation banking", 0, 720.0f),
  VL_PROPERTY(FLOAT, 36, m_fParticleLaunchPower, "Particle Launch Power", 'P', 1.0f),
  VL_PROPERTY(COLOR, 37, m_colParticles, "Central Particle Color", 'C', 0xFFFFFFFFu),
  VL_PROPERTY(ANIMATION, 40, m_iStartAnim, "Start anim", 0, -1),
  VL_PROPERTY(BOOL, 41, m_bDebrisImmaterialASAP, "Immaterial ASAP", 0, TRUE),
  VL_PROPERTY(INDEX, 50, m_ctDustFall, "Dusts Count", 0, 1),
  VL_PROPERTY(FLOAT, 51, m_fMinDustFallHeightRatio, "Dust Min Height Ratio", 0, 0.1f),
  VL_PROPERTY(FLOAT, 52, m_fMaxDustFallHeightRatio, "Dust Max Height Ratio", 0, 0.6f),
  VL_PROPERTY(FLOAT, 53, m_fDustStretch, "Dust Stretch", 0, 1.0f),
  VL_PROPERTY(FLOAT, 54, m_fDebrisDustRandom, "Dust Debris Random", 0, 0.25f),
  VL_PROPERTY(FLOAT, 55, m_fDebrisDustStretch, "Dust Debris Stretch", 0, 1.0f),
  VL_PROPERTY(ENTITYPTR, 56, m_penShake, "Shake marker", 'A', nullptr))
VL_COMPONENTS(CModelDestruction,
  VL_COMPONENT(MODEL, CModelDestruction::MODEL_MODELDESTRUCTION, "EFNMModels\\Editor\\ModelDestruction.mdl"),
  VL_COMPONENT(TEXTURE, CModelDestruction::TEXTURE_MODELDESTRUCTION, "EFNMModels\\Editor\\ModelDestruction.tex"),
  VL_COMPONENT(CLASS, CModelDestruction::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(MODEL, CModelDestruction::MODEL_WOOD, "EFNMModels\\Effects\\Debris\\Wood01\\Wood.mdl"),
  VL_COMPONENT(TEXTURE, CModelDestruction::TEXTURE_WOOD, "EFNMModels\\Effects\\Debris\\Wood01\\Wood.tex"),
  VL_COMPONENT(MODEL, CModelDestruction::MODEL_BRANCH, "EFNMModelsMP\\Effects\\Debris\\Tree\\Tree.mdl"),
  VL_COMPONENT(TEXTURE, CModelDestruction::TEXTURE_BRANCH, "EFNMModelsMP\\Plants\\Tree01\\Tree01.tex"),
  VL_COMPONENT(MODEL, CModelDestruction::MODEL_STONE, "EFNMModels\\Effects\\Debris\\Stone\\Stone.mdl"),
  VL_COMPONENT(TEXTURE, CModelDestruction::TEXTURE_STONE, "EFNMModels\\Effects\\Debris\\Stone\\Stone.tex"))
VL_STATES(CModelDestruction, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CModelDestruction, vl::names::ModelDestruction, "Thumbnails\\ModelDestruction.tbn")

namespace {
// How the plain debris kinds break: their body, pieces and the animations they pick.
struct PlainDebrisRow {
  DestructionDebrisType pd_ddt;
  EntityInfoBodyType pd_eibt;
  SLONG pd_idModel;
  SLONG pd_idTexture;
  INDEX pd_ctAnims;  // an animation of 0 to this minus 1 at random; 1 for always the first
  BOOL pd_bRandomPoint;  // anywhere within the box, or its centre
};
// Palm and custom debris have no row here, so the loop in SpawnDebris passes over them and its
// later branches take them. A new plain kind needs a row, and its model and texture in Precache.
constexpr PlainDebrisRow aPlainDebris[] = {
    {.pd_ddt = DDT_STONE, .pd_eibt = EIBT_ROCK, .pd_idModel = CModelDestruction::MODEL_STONE,
     .pd_idTexture = CModelDestruction::TEXTURE_STONE, .pd_ctAnims = 4, .pd_bRandomPoint = TRUE},
    {.pd_ddt = DDT_WOOD, .pd_eibt = EIBT_WOOD, .pd_idModel = CModelDestruction::MODEL_WOOD,
     .pd_idTexture = CModelDestruction::TEXTURE_WOOD, .pd_ctAnims = 1, .pd_bRandomPoint = FALSE},
};
// A palm falls apart from bottom to top: the animation and the height of each piece.
constexpr struct {
  INDEX pp_iAnim;
  // A fraction of the box height, handed to Debris_Spawn as the y ratio; x and z stay at the
  // middle, 0.5.
  FLOAT pp_fHeight;
} aPalmPieces[] = {{0, 0.2f}, {1, 0.3f}, {2, 0.4f}, {3, 0.5f}, {1, 0.6f}, {2, 0.8f}, {1, 0.9f}};
constexpr COLOR colDebris = 0xFFFFFF00u;
}  // namespace

// ---- the models

INDEX CModelDestruction::CountModels() const {
  // Stops at the first empty slot: with slots 0, 1 and 3 set the count is 2, and slot 3 is not
  // picked at random.
  INDEX ct = 0;
  while (ct < MAX_MODELS && m_apenModel[ct] != nullptr) ct++;
  return ct;
}

CModelHolder2 *CModelDestruction::GetModel(INDEX iModel) const {
  // The clamp keeps a wrong index inside the array: 7 reads slot 4, -1 reads slot 0.
  return vl::OfClass<CModelHolder2>(m_apenModel[std::clamp(iModel, (INDEX)0, MAX_MODELS - 1)].ep_pen);
}

CModelHolder2 *CModelDestruction::PickRandomModel() {
  const INDEX ct = CountModels();
  // Null tells the caller there is no replacement; it also keeps the modulo below from dividing by
  // zero.
  if (ct == 0) return nullptr;
  return GetModel((INDEX)(IRnd() % (ULONG)ct));
}

// Takes the slot by reference, so clearing it empties the slot itself. That also cuts off the
// models behind it: if slot 1 of three is cleared, CountModels gives 1 and slot 2 goes unused.
void CModelDestruction::CheckModelTarget(CEntityPointer &penModel) {
  if (penModel == nullptr || penModel->IsOfClass(vl::names::ModelHolder2)) return;
  WarningMessage("Model '%s' is not ModelHolder2!", penModel->GetName().c_str());
  penModel = nullptr;
}

const CTString &CModelDestruction::GetDescription() const {
  // The text is built anew on each call, so it follows changes of health and models; the returned
  // reference is to the member that the next call overwrites. A count above 0 guarantees that slot
  // 0 is set, which the later branches rely on.
  const INDEX ct = CountModels();
  if (ct == 0) m_strDescription.PrintF("(%g): no more", (double)m_fHealth);
  else if (ct == 1) m_strDescription.PrintF("(%g): %s", (double)m_fHealth, m_apenModel[0]->GetName().c_str());
  else m_strDescription.PrintF("(%g): %s,...(%d)", (double)m_fHealth, m_apenModel[0]->GetName().c_str(), (int)ct);
  return m_strDescription;
}

CAnimData *CModelDestruction::GetAnimData(SLONG slPropertyOffset) {
  // The start animation is chosen from the animations of the first replacement model, so without
  // one in slot 0 the base class answers.
  if (slPropertyOffset == (SLONG)offsetof(CModelDestruction, m_iStartAnim) && m_apenModel[0] != nullptr &&
      m_apenModel[0]->GetModelObject() != nullptr) {
    return m_apenModel[0]->GetModelObject()->GetData();
  }
  return CEntity::GetAnimData(slPropertyOffset);
}

void CModelDestruction::Precache() {
  PrecacheClass(CLASS_BASIC_EFFECT, BEF_DUSTFALL);
  // Only the chosen kind is loaded ahead. Palm shares the wood model and texture; custom debris
  // needs neither, as its pieces are made from the child holders.
  if (m_ddtDebris == DDT_STONE) {
    PrecacheModel(MODEL_STONE);
    PrecacheTexture(TEXTURE_STONE);
  } else if (m_ddtDebris == DDT_WOOD || m_ddtDebris == DDT_PALM) {
    PrecacheModel(MODEL_WOOD);
    PrecacheTexture(TEXTURE_WOOD);
  }
}

BOOL CModelDestruction::Main(const CEntityEvent &__eeInput) {
  for (CEntityPointer &penModel : m_apenModel) CheckModelTarget(penModel);
  vl::InitAsEditorOnly(*this, MODEL_MODELDESTRUCTION, TEXTURE_MODELDESTRUCTION);
  return TRUE;
}

// ---- breaking a holder

void CModelDestruction::SpawnDebris(CModelHolder2 &mh) {
  FLOATaabbox3D box;
  mh.GetBoundingBox(box);
  const FLOAT3D vSize = box.maxvect - box.minvect;
  // The longest side of the box stands for the size of the whole: 2 by 5 by 1 gives 5.
  const FLOAT fEntitySize = std::max({std::fabs(vSize(1)), std::fabs(vSize(2)), std::fabs(vSize(3))});
  for (const PlainDebrisRow &row : aPlainDebris) {
    if (row.pd_ddt != m_ddtDebris) continue;
    // Comes before the spawns: body type, trail, stain, size and colour are given once here, and
    // the Debris_Spawn calls do not repeat them.
    Debris_Begin(row.pd_eibt, DPT_NONE, BEF_NONE, fEntitySize, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, 0), 1.0f, 0.0f, colDebris);
    for (INDEX i = 0; i < DebrisPieces(m_ctDebris); i++) {
      // The centre of the box, kept when the row asks for no random point. A random ratio lies
      // between 0.1 and 0.9 on each axis, so pieces start a tenth of the box away from its sides.
      FLOAT3D vRatio(0.5f, 0.5f, 0.5f);
      if (row.pd_bRandomPoint) {
        // Each in its own statement: z, then y, then x take the rolls.
        vRatio(3) = 0.1f + 0.8f * FRnd();
        vRatio(2) = 0.1f + 0.8f * FRnd();
        vRatio(1) = 0.1f + 0.8f * FRnd();
      }
      // With a single animation no random number is drawn, so wood leaves the random sequence
      // untouched here; stone draws one for each piece, after its three for the position.
      const INDEX iAnim = row.pd_ctAnims > 1 ? (INDEX)(IRnd() % (ULONG)row.pd_ctAnims) : 0;
      Debris_Spawn(&mh, this, row.pd_idModel, row.pd_idTexture, 0, 0, 0, iAnim, m_fDebrisSize, vRatio);
    }
  }
  if (m_ddtDebris == DDT_PALM) {
    // Pushed the way the damage came; always the seven pieces of a trunk.
    Debris_Begin(EIBT_WOOD, DPT_NONE, BEF_NONE, fEntitySize, mh.m_vDamage * 0.3f, FLOAT3D(0, 0, 0), 1.0f, 0.0f, colDebris);
    for (const auto &piece : aPalmPieces) {
      Debris_Spawn(&mh, this, MODEL_WOOD, TEXTURE_WOOD, 0, 0, 0, piece.pp_iAnim, m_fDebrisSize,
                   FLOAT3D(0.5f, piece.pp_fHeight, 0.5f));
    }
  } else if (m_ddtDebris == DDT_CHILDREN_CUSTOM) {
    SpawnChildDebris(mh);
  }
  // Outside the branches, so dust falls for every debris kind, even when no piece was spawned.
  SpawnDust(mh);
}

// The designer lays the pieces out around the destruction; they appear in the same layout around each
// destroyed holder, scaled with it. Child sound holders are copied, so the template stays for the next.
void CModelDestruction::SpawnChildDebris(CModelHolder2 &mh) {
  // Walks a copy of the child list, because copying a sound holder and detaching the copy may
  // change the list during the loop.
  for (CEntity *penChild : std::vector<CEntity *>(en_apenChildren)) {
    if (CModelHolder2 *pmhChild = vl::OfClass<CModelHolder2>(penChild)) {
      // Both stretches are read from the model objects below, so a pair lacking either is skipped.
      if (pmhChild->GetModelObject() == nullptr || mh.GetModelObject() == nullptr) continue;
      const FLOAT3D vHolderStretch = mh.GetModelObject()->mo_Stretch;
      const FLOAT3D vChildStretch = pmhChild->GetModelObject()->mo_Stretch;
      CPlacement3D pl = pmhChild->GetPlacement();
      // The child's place is taken relative to the destruction, its offset scaled per axis, then
      // set down relative to the broken holder. A child 2 above the destruction lands 6 above a
      // holder stretched by 3.
      pl.AbsoluteToRelative(GetPlacement());
      for (INDEX i = 1; i <= 3; i++) pl.pl_PositionVector(i) *= vHolderStretch(i);
      pl.RelativeToAbsolute(mh.GetPlacement());
      // Each roll in its own statement: their order is part of the behaviour.
      const FLOAT fPitch = (FRnd() - 0.5f) * m_fLaunchCone + 90.0f;
      // The pitch is centred on straight up, and m_fLaunchCone is the full angle: 45 gives 67.5 to
      // 112.5 degrees, at most 22.5 off the vertical. The heading turns that tilt to any side.
      const FLOAT fHeading = FRnd() * 360.0f;
      FLOAT3D vLaunch;
      AnglesToDirectionVector(ANGLE3D(fHeading, fPitch, 0), vLaunch);
      // Brought to length 1 first, so the launch power alone sets the speed.
      vLaunch.SafeNormalize();
      vLaunch *= m_fDebrisLaunchPower;
      FLOAT3D vStretch;
      for (INDEX i = 1; i <= 3; i++) vStretch(i) = vHolderStretch(i) * vChildStretch(i);
      const FLOAT fRotB = (FRnd() - 0.5f) * m_fRndRotB;
      const FLOAT fRotP = (FRnd() - 0.5f) * m_fRndRotP;
      // Heading is doubled and the other two are not: a setting of 720 gives up to 720 either way
      // for heading, but 360 for pitch and banking.
      const FLOAT fRotH = (FRnd() - 0.5f) * 2.0f * m_fRndRotH;
      // The setting is a chance: at 0.25 about one piece in four gets the dust stretch, the others
      // 0.
      const FLOAT fDustStretch = FRnd() < m_fDebrisDustRandom ? m_fDebrisDustStretch : 0.0f;
      Debris_Spawn_Template(m_eibtBodyType, m_dptParticles, m_betStain, &mh, this, pmhChild, vStretch,
                            pmhChild->m_fStretchAll, pl, vLaunch, ANGLE3D(fRotH, fRotP, fRotB), m_bDebrisImmaterialASAP,
                            fDustStretch, mh.m_colBurning);
    } else if (penChild->IsOfClass(vl::names::SoundHolder)) {
      CEntity *penCopy = GetWorld()->CopyEntityInWorld(*penChild, mh.GetPlacement(), TRUE);
      // Detached so that the copy is no child of this destruction; otherwise the next break would
      // copy it again.
      penCopy->SetParent(nullptr);
      penCopy->SendEvent(EStart());
    }
  }
}

void CModelDestruction::SpawnDust(CModelHolder2 &mh) {
  const INDEX ctDust = DebrisPieces(m_ctDustFall);
  // Leaves before the step below divides by the count.
  if (ctDust <= 0) return;
  FLOATaabbox3D box;
  mh.GetBoundingBox(box);
  const FLOAT fHeight = box.maxvect(2) - box.minvect(2);
  const FLOAT fStart = fHeight * m_fMinDustFallHeightRatio;
  const FLOAT fEnd = fHeight * m_fMaxDustFallHeightRatio;
  // The end height itself is not reached: height 10 with ratios 0.1 and 0.6 and five dusts gives a
  // step of 1 and offsets 1, 2, 3, 4 and 5. A single dust sits at the start.
  const FLOAT fStep = (fEnd - fStart) / ctDust;
  for (INDEX i = 0; i < ctDust; i++) {
    CPlacement3D pl = mh.GetPlacement();
    // Measured up from the holder's origin, not from the bottom of its box, so a model whose
    // origin lies higher has its dust higher too.
    pl.pl_PositionVector(2) += fStart + i * fStep;
    CEntity *penDust = CreateEntity(pl, CLASS_BASIC_EFFECT);
    ESpawnEffect eSpawn;
    eSpawn.betType = BEF_DUSTFALL;
    eSpawn.vNormal = FLOAT3D(0, 1, 0);
    eSpawn.vStretch = FLOAT3D(m_fDustStretch, m_fDustStretch, m_fDustStretch);
    eSpawn.colMuliplier = 0xFFFFFFFFu;
    penDust->Initialize(eSpawn);
  }
}
