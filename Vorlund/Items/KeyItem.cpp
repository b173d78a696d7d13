#include <Vorlund/Items/KeyItem.h>
#include <Vorlund/Particles/Particles.h>

VL_PROPERTIES(CKeyItem,
  VL_PROPERTY_ENUM(KeyItemType, 1, m_eType, "Type", 'Y', KIT_BOOKOFWISDOM),
  VL_PROPERTY(INDEX, 3, m_iSoundComponent, "", 0, 0),
  VL_PROPERTY(FLOAT, 5, m_fSize, "Size", 0, 1.0f))
VL_COMPONENTS(CKeyItem,
  VL_COMPONENT(CLASS, CKeyItem::CLASS_BASE, "EFNMClasses\\Item.ecl"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_BOOKOFWISDOM, "EFNMModelsMP\\Items\\Keys\\BookOfWisdom\\Book.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_BOOKOFWISDOM, "EFNMModelsMP\\Items\\Keys\\BookOfWisdom\\Book.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_CROSSWOODEN, "EFNMModelsMP\\Items\\Keys\\Cross\\Cross.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_CROSSWOODEN, "EFNMModelsMP\\Items\\Keys\\Cross\\CrossWooden.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_CROSSMETAL, "EFNMModelsMP\\Items\\Keys\\Cross\\Cross.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_CROSSMETAL, "EFNMModelsMP\\Items\\Keys\\Cross\\CrossMetal.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_CROSSGOLD, "EFNMModelsMP\\Items\\Keys\\GoldCross\\Cross.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_CROSSGOLD, "EFNMModelsMP\\Items\\Keys\\GoldCross\\Cross.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_JAGUARGOLD, "EFNMModelsMP\\Items\\Keys\\GoldJaguar\\Jaguar.mdl"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_HAWKWINGS01, "EFNMModelsMP\\Items\\Keys\\HawkWings\\WingRight.mdl"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_HAWKWINGS02, "EFNMModelsMP\\Items\\Keys\\HawkWings\\WingLeft.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_HAWKWINGS, "EFNMModelsMP\\Items\\Keys\\HawkWings\\Wings.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_HOLYGRAIL, "EFNMModelsMP\\Items\\Keys\\HolyGrail\\Grail.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_HOLYGRAIL, "EFNMModelsMP\\Items\\Keys\\HolyGrail\\Grail.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_TABLESOFWISDOM, "EFNMModelsMP\\Items\\Keys\\TablesOfWisdom\\Tables.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_TABLESOFWISDOM, "EFNMModelsMP\\Items\\Keys\\TablesOfWisdom\\Tables.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_WINGEDLION, "EFNMModelsMP\\Items\\Keys\\WingLion\\WingLion.mdl"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_ELEPHANTGOLD, "EFNMModelsMP\\Items\\Keys\\GoldElephant\\Elephant.mdl"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_STATUEHEAD01, "EFNMModelsMP\\Items\\Keys\\Statue01\\Statue.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_STATUEHEAD01, "EFNMModelsMP\\Items\\Keys\\Statue01\\Statue.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_STATUEHEAD02, "EFNMModelsMP\\Items\\Keys\\Statue02\\Statue.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_STATUEHEAD02, "EFNMModelsMP\\Items\\Keys\\Statue02\\Statue.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_STATUEHEAD03, "EFNMModelsMP\\Items\\Keys\\Statue03\\Statue.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_STATUEHEAD03, "EFNMModelsMP\\Items\\Keys\\Statue03\\Statue.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_KINGSTATUE, "EFNMModelsMP\\Items\\Keys\\ManStatue\\Statue.mdl"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_CRYSTALSKULL, "EFNMModelsMP\\Items\\Keys\\CrystalSkull\\Skull.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_CRYSTALSKULL, "EFNMModelsMP\\Items\\Keys\\CrystalSkull\\Skull.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_ANKHWOOD, "EFNMModels\\Items\\Keys\\AnkhWood\\Ankh.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_ANKHWOOD, "EFNMModels\\Ages\\Egypt\\Vehicles\\BigBoat\\OldWood.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_ANKHROCK, "EFNMModels\\Items\\Keys\\AnkhStone\\Ankh.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_ANKHROCK, "EFNMModels\\Items\\Keys\\AnkhStone\\Stone.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_ANKHGOLD, "EFNMModels\\Items\\Keys\\AnkhGold\\Ankh.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_ANKHGOLD, "EFNMModels\\Items\\Keys\\AnkhGold\\Ankh.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_AMONGOLD, "EFNMModels\\Ages\\Egypt\\Gods\\Amon\\AmonGold.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_AMONGOLD, "EFNMModels\\Ages\\Egypt\\Gods\\Amon\\AmonGold.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_ELEMENTAIR, "EFNMModels\\Items\\Keys\\Elements\\Air.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_ELEMENTAIR, "EFNMModels\\Items\\Keys\\Elements\\Air.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_ELEMENTWATER, "EFNMModels\\Items\\Keys\\Elements\\Water.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_ELEMENTWATER, "EFNMModels\\Items\\Keys\\Elements\\Water.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_ELEMENTFIRE, "EFNMModels\\Items\\Keys\\Elements\\Fire.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_ELEMENTFIRE, "EFNMModels\\Items\\Keys\\Elements\\Fire.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_ELEMENTEARTH, "EFNMModels\\Items\\Keys\\Elements\\Earth.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_ELEMENTEARTH, "EFNMModels\\Items\\Keys\\Elements\\Texture.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_RAKEY, "EFNMModels\\Items\\Keys\\RaKey\\Key.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_RAKEY, "EFNMModels\\Items\\Keys\\RaKey\\Key.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_MOONKEY, "EFNMModels\\Items\\Keys\\RaSign\\Sign.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_MOONKEY, "EFNMModels\\Items\\Keys\\RaSign\\Sign.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_EYEOFRA, "EFNMModels\\Items\\Keys\\EyeOfRa\\EyeOfRa.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_EYEOFRA, "EFNMModels\\Items\\Keys\\EyeOfRa\\EyeOfRa.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_SCARAB, "EFNMModels\\Items\\Keys\\Scarab\\Scarab.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_SCARAB, "EFNMModels\\Items\\Keys\\Scarab\\Scarab.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_COBRA, "EFNMModels\\Items\\Keys\\Uaset\\Uaset.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_COBRA, "EFNMModels\\Items\\Keys\\Uaset\\Uaset.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_FEATHER, "EFNMModels\\Items\\Keys\\Luxor\\FeatherOfTruth.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_FEATHER, "EFNMModels\\Items\\Keys\\Luxor\\FeatherOfTruth.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_HEART, "EFNMModels\\Items\\Keys\\Luxor\\GoldHeart.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_HEART, "EFNMModels\\Items\\Keys\\Luxor\\GoldHeart.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_SPHINX, "EFNMModels\\Items\\Keys\\GoldSphinx\\GoldSphinx.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_SPHINX, "EFNMModels\\Items\\Keys\\GoldSphinx\\Sphinx.tex"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEXTURE_FLARE, "EFNMModelsMP\\Items\\Flares\\Flare.tex"),
  VL_COMPONENT(MODEL, CKeyItem::MODEL_FLARE, "EFNMModelsMP\\Items\\Flares\\Flare.mdl"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEX_REFL_GOLD01, "EFNMModelsMP\\ReflectionTextures\\Gold01.tex"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEX_REFL_METAL01, "EFNMModelsMP\\ReflectionTextures\\LightMetal01.tex"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEX_SPEC_MEDIUM, "EFNMModelsMP\\SpecularTextures\\Medium.tex"),
  VL_COMPONENT(TEXTURE, CKeyItem::TEX_SPEC_STRONG, "EFNMModelsMP\\SpecularTextures\\Strong.tex"),
  VL_COMPONENT(SOUND, CKeyItem::SOUND_KEY, "EFNMSounds\\Items\\Key.wav"))
VL_STATES(CKeyItem,
  VL_PROCEDURE(Main, 1),
  VL_OVERRIDE(ItemCollected, 0x03250001, CItem::stItemCollected))
VL_CLASS_RECORD(CKeyItem, vl::names::KeyItem, "Thumbnails\\KeyItem.tbn")

namespace {

using K = CKeyItem;

struct KeyItemKind {
  ItemLook kik_il;
  FLOAT kik_fParticleSize, kik_fParticleHeight;
  INDEX kik_ctParticles;
};
const FLOAT3D vFlareSmallPos(0, 0.2f, 0), vFlareSmallStretch(1, 1, 0.3f);
const FLOAT3D vFlareLargePos(0, 0.5f, 0), vFlareLargeStretch(2, 2, 0.3f);
// By KeyItemType. The dummies show as the keys they stand for.
const KeyItemKind _akikKeys[] = {
  {{K::MODEL_BOOKOFWISDOM, K::TEXTURE_BOOKOFWISDOM, 0, 0, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.0f, 0.5f, 64},
  {{K::MODEL_CROSSWOODEN, K::TEXTURE_CROSSWOODEN, 0, 0, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_CROSSMETAL, K::TEXTURE_CROSSMETAL, K::TEX_REFL_METAL01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_CROSSGOLD, K::TEXTURE_CROSSGOLD, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_JAGUARGOLD, K::TEX_REFL_GOLD01, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareLargePos, vFlareLargeStretch, 1}, 2.0f, 2.0f, 64},
  {{K::MODEL_HAWKWINGS01, K::TEXTURE_HAWKWINGS, 0, 0, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_HAWKWINGS02, K::TEXTURE_HAWKWINGS, 0, 0, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_HOLYGRAIL, K::TEXTURE_HOLYGRAIL, K::TEX_REFL_METAL01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.0f, 0.5f, 64},
  {{K::MODEL_TABLESOFWISDOM, K::TEXTURE_TABLESOFWISDOM, K::TEX_REFL_METAL01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_WINGEDLION, K::TEX_REFL_GOLD01, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_ELEPHANTGOLD, K::TEX_REFL_GOLD01, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareLargePos, vFlareLargeStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_STATUEHEAD01, K::TEXTURE_STATUEHEAD01, 0, 0, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_STATUEHEAD02, K::TEXTURE_STATUEHEAD02, 0, 0, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_STATUEHEAD03, K::TEXTURE_STATUEHEAD03, 0, 0, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_KINGSTATUE, K::TEX_REFL_GOLD01, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_CRYSTALSKULL, K::TEXTURE_CRYSTALSKULL, K::TEX_REFL_METAL01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.0f, 0.5f, 64},
  {{K::MODEL_ANKHWOOD, K::TEXTURE_ANKHWOOD, 0, 0, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 0.9f, 0.7f, 32},
  {{K::MODEL_ANKHROCK, K::TEXTURE_ANKHROCK, 0, 0, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 0.9f, 0.7f, 32},
  {{K::MODEL_ANKHGOLD, K::TEXTURE_ANKHGOLD, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 0.9f, 0.7f, 32},
  {{K::MODEL_AMONGOLD, K::TEXTURE_AMONGOLD, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareLargePos, vFlareLargeStretch, 2}, 1.6f, 1.0f, 32},
  {{K::MODEL_ANKHGOLD, K::TEXTURE_ANKHGOLD, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 0.9f, 0.7f, 32},
  {{K::MODEL_ELEMENTEARTH, K::TEXTURE_ELEMENTEARTH, K::TEX_REFL_METAL01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_ELEMENTWATER, K::TEXTURE_ELEMENTWATER, K::TEX_REFL_METAL01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_ELEMENTAIR, K::TEXTURE_ELEMENTAIR, K::TEX_REFL_METAL01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_ELEMENTFIRE, K::TEXTURE_ELEMENTFIRE, K::TEX_REFL_METAL01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_RAKEY, K::TEXTURE_RAKEY, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_MOONKEY, K::TEXTURE_MOONKEY, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_EYEOFRA, K::TEXTURE_EYEOFRA, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_SCARAB, K::TEXTURE_SCARAB, K::TEX_REFL_METAL01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_COBRA, K::TEXTURE_COBRA, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_SCARAB, K::TEXTURE_SCARAB, K::TEX_REFL_METAL01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_HEART, K::TEXTURE_HEART, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_FEATHER, K::TEXTURE_FEATHER, 0, 0, 0, vFlareSmallPos, vFlareSmallStretch, 1}, 1.5f, 1.1f, 64},
  {{K::MODEL_SPHINX, K::TEXTURE_SPHINX, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 2}, 1.5f, 1.1f, 64},
  {{K::MODEL_SPHINX, K::TEXTURE_SPHINX, K::TEX_REFL_GOLD01, K::TEX_SPEC_MEDIUM, 0, vFlareSmallPos, vFlareSmallStretch, 2}, 1.5f, 1.1f, 64},
};
static_assert(ARRAYCOUNT(_akikKeys) == KIT_COUNT);
// The particles of a kind outside the table.
const KeyItemKind _kikOther = {{}, 1.5f, 1.1f, 64};

const KeyItemKind *KeyKindOf(INDEX iType) { return iType >= 0 && iType < KIT_COUNT ? &_akikKeys[iType] : nullptr; }

// Which kind a key becomes in a world of the list: the rows of one world are tried in order, the first
// that holds decides, and none leaves the designer's kind. X is compared exactly where it is named.
struct KeyFixup {
  const char *kf_strWorld;
  enum When { ANY, AT, BELOW, BETWEEN } kf_eWhen;
  FLOAT kf_fX, kf_fX2;
  KeyItemType kf_eType;
};
const KeyFixup _akfFixups[] = {
  {"02_SandCanyon", KeyFixup::ANY, 0, 0, KIT_ELEMENTAIR},
  {"03_TombOfTarvanes", KeyFixup::ANY, 0, 0, KIT_ELEMENTEARTH},
  {"04_ValleyOfTheKings", KeyFixup::AT, -32, 0, KIT_ANKHGOLD},
  {"04_ValleyOfTheKings", KeyFixup::AT, -224, 0, KIT_ELEMENTFIRE},
  {"04_ValleyOfTheKings", KeyFixup::BETWEEN, -70, -68, KIT_ANKHROCK},
  {"06_Oasis", KeyFixup::ANY, 0, 0, KIT_ELEMENTWATER},
  {"10_Metropolis", KeyFixup::BELOW, 400, 0, KIT_SCARABDUMMY},
  {"10_Metropolis", KeyFixup::ANY, 0, 0, KIT_EYEOFRA},
  {"12_Karnak", KeyFixup::AT, 481, 0, KIT_ANKHGOLD},
  {"12_Karnak", KeyFixup::ANY, 0, 0, KIT_KINGSTATUE},
  {"13_Luxor", KeyFixup::AT, 98, 0, KIT_FEATHER},
  {"13_Luxor", KeyFixup::AT, 76, 0, KIT_HEART},
  {"13_Luxor", KeyFixup::BELOW, 50, 0, KIT_ANKHGOLDDUMMY},
  {"14_SacredYards", KeyFixup::AT, 382, 0, KIT_SPHINX1},
  {"14_SacredYards", KeyFixup::ANY, 0, 0, KIT_SPHINX2},
  {"15_TheGreatPyramid", KeyFixup::ANY, 0, 0, KIT_RAKEY},
  {"Orvelin", KeyFixup::AT, -208, 0, KIT_SCARAB},
  {"Orvelin", KeyFixup::AT, 398, 0, KIT_ANKHROCK},
  {"Orvelin", KeyFixup::AT, 280, 0, KIT_SPHINX1},
  {"new", KeyFixup::ANY, 0, 0, KIT_ELEMENTAIR},
  {"Final Fight", KeyFixup::AT, -13, 0, KIT_ANKHGOLD},
  {"Final Fight", KeyFixup::AT, -28.5f, 0, KIT_ANKHROCK},
  {"KarnakDemo", KeyFixup::AT, 481, 0, KIT_ANKHGOLD},
  {"KarnakDemo", KeyFixup::AT, 320, 0, KIT_KINGSTATUE},
  {"Return To Moon Mountains 1", KeyFixup::AT, -354.5f, 0, KIT_EYEOFRA},
  {"Return To Moon Mountains 1", KeyFixup::AT, -380, 0, KIT_EYEOFRA},
  {"Return To Moon Mountains 1", KeyFixup::AT, 194, 0, KIT_SCARAB},
};

BOOL Holds(const KeyFixup &kf, FLOAT fX) {
  switch (kf.kf_eWhen) {
    case KeyFixup::ANY: return TRUE;
    case KeyFixup::AT: return fX == kf.kf_fX;
    case KeyFixup::BELOW: return fX < kf.kf_fX;
    case KeyFixup::BETWEEN: return fX > kf.kf_fX && fX < kf.kf_fX2;
  }
  return FALSE;
}

}  // namespace

void CKeyItem::Precache() { PrecacheSound(SOUND_KEY); }
BOOL CKeyItem::IsImportant() const { return TRUE; }

// Keys show their particles in every game mode.
void CKeyItem::RenderParticles() {
  if (GetRenderType() != RT_MODEL || !ShowItemParticles()) return;
  const KeyItemKind *pkik = KeyKindOf(m_eType);
  if (pkik == nullptr) pkik = &_kikOther;
  Particles_Stardust(this, pkik->kik_fParticleSize, pkik->kik_fParticleHeight, PT_STAR08, pkik->kik_ctParticles);
}

BOOL CKeyItem::FillEntityStatistics(CEntityStatistics *pes) {
  pes->es_strName = GetKeyName(m_eType);
  pes->es_ctCount = 1;
  pes->es_ctAmmount = 1;
  pes->es_fValue = 1.0f;
  pes->es_iScore = 0;
  return TRUE;
}

void CKeyItem::FixupKeyTypeForWorld() {
  const FLOAT fX = GetPlacement().pl_PositionVector(1);
  const CTString strWorld = GetWorld() != nullptr ? CTString(GetWorld()->GetFileName().FileName()) : CTString();
  for (const KeyFixup &kf : _akfFixups) {
    if (strWorld == kf.kf_strWorld && Holds(kf, fX)) {
      m_eType = kf.kf_eType;
      break;
    }
  }
  // In every world the key starts anew at its natural size.
  m_strDescription = GetKeyName(m_eType);
  m_fSize = 1.0f;
  m_iSoundComponent = SOUND_KEY;
  Initialize();
}

void CKeyItem::SetupItemModel() {
  SetRespawnDelay(10.0f);
  m_strDescription = GetKeyName(m_eType);
  if (const KeyItemKind *pkik = KeyKindOf(m_eType)) {
    ShowLook(pkik->kik_il, MODEL_FLARE, TEXTURE_FLARE);
    m_iSoundComponent = SOUND_KEY;
  }
  GetModelObject()->StretchModel(FLOAT3D(m_fSize, m_fSize, m_fSize));
}

BOOL CKeyItem::Main(const CEntityEvent &__eeInput) {
  StartOnHolder(1, 2);
  FixupKeyTypeForWorld();
  SetupItemModel();
  Jump(stItemLoop, TRUE, EVoid());
  return TRUE;
}

// A key is no staying item: whoever takes it first takes it from everybody.
BOOL CKeyItem::ItemCollected(const CEntityEvent &__eeInput) {
  EKey eKey;
  eKey.eKeyType = m_eType;
  PickUpBy(__eeInput.As<EPass>().penOther.ep_pen, eKey, {FALSE, FALSE, "PU_Key", m_iSoundComponent, 0, 1.0f, nullptr});
  return TRUE;
}
