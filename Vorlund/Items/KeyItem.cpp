/*
 * Builds collectable keys out of two constant tables: one gives a look and particle numbers for
 * each KeyItemType, the other replaces the designer's kind in certain named worlds. Main runs the
 * fix-up first and the model set-up second, because the set-up reads the kind and size that the
 * fix-up has just written, and then enters the item loop. The particle drawing, the statistics and
 * the pick-up all read the same m_eType, so a change of that field reaches them at once, whereas
 * the model follows only when SetupItemModel runs again.
 */
#include <Vorlund/Items/KeyItem.h>
#include <Vorlund/Particles/Particles.h>

// A new key is a KIT_BOOKOFWISDOM of size 1.0 with sound 0, and that 0 lasts only until
// FixupKeyTypeForWorld puts SOUND_KEY there. A Size chosen by the designer does not outlast the
// start either: a key set to 2.0 is put back to 1.0f by the same method.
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

// The particles' defaults are those of most keys, and of a kind outside the table.
struct KeyItemKind {
  // Goes to ShowLook as it stands. A field that a row leaves out keeps the default of ItemLook:
  // the wooden cross names no reflection or specular id, the golden one names both.
  ItemLook kik_il = {};
  // A row that leaves out one of the three particle numbers gets the value written here. The
  // jaguar's row gives 2.0 for the size and the height but no count, so it is drawn with 64
  // particles.
  FLOAT kik_fParticleSize = 1.5f;
  FLOAT kik_fParticleHeight = 1.1f;
  // Only the ankh rows and the Amon row set a count of their own, 32.
  INDEX kik_ctParticles = 64;
};
const FLOAT3D vFlareSmallPos(0, 0.2f, 0), vFlareSmallStretch(1, 1, 0.3f);
// Used by the jaguar, the elephant and the Amon figure; the other rows take the small pair.
const FLOAT3D vFlareLargePos(0, 0.5f, 0), vFlareLargeStretch(2, 2, 0.3f);
// By KeyItemType. The dummies show as the keys they stand for.
const KeyItemKind _akikKeys[] = {
  {.kik_il = {.il_idModel = K::MODEL_BOOKOFWISDOM, .il_idTexture = K::TEXTURE_BOOKOFWISDOM,
     .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch}, .kik_fParticleSize = 1.0f,
     .kik_fParticleHeight = 0.5f},
  {.kik_il = {.il_idModel = K::MODEL_CROSSWOODEN, .il_idTexture = K::TEXTURE_CROSSWOODEN,
     .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_CROSSMETAL, .il_idTexture = K::TEXTURE_CROSSMETAL,
     .il_idReflection = K::TEX_REFL_METAL01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_CROSSGOLD, .il_idTexture = K::TEXTURE_CROSSGOLD,
     .il_idReflection = K::TEX_REFL_GOLD01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_JAGUARGOLD, .il_idTexture = K::TEX_REFL_GOLD01,
     .il_idReflection = K::TEX_REFL_GOLD01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareLargePos,
     .il_vFlareStretch = vFlareLargeStretch}, .kik_fParticleSize = 2.0f, .kik_fParticleHeight = 2.0f},
  {.kik_il = {.il_idModel = K::MODEL_HAWKWINGS01, .il_idTexture = K::TEXTURE_HAWKWINGS, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_HAWKWINGS02, .il_idTexture = K::TEXTURE_HAWKWINGS, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_HOLYGRAIL, .il_idTexture = K::TEXTURE_HOLYGRAIL,
     .il_idReflection = K::TEX_REFL_METAL01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}, .kik_fParticleSize = 1.0f, .kik_fParticleHeight = 0.5f},
  {.kik_il = {.il_idModel = K::MODEL_TABLESOFWISDOM, .il_idTexture = K::TEXTURE_TABLESOFWISDOM,
     .il_idReflection = K::TEX_REFL_METAL01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_WINGEDLION, .il_idTexture = K::TEX_REFL_GOLD01,
     .il_idReflection = K::TEX_REFL_GOLD01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_ELEPHANTGOLD, .il_idTexture = K::TEX_REFL_GOLD01,
     .il_idReflection = K::TEX_REFL_GOLD01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareLargePos,
     .il_vFlareStretch = vFlareLargeStretch}},
  {.kik_il = {.il_idModel = K::MODEL_STATUEHEAD01, .il_idTexture = K::TEXTURE_STATUEHEAD01,
     .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_STATUEHEAD02, .il_idTexture = K::TEXTURE_STATUEHEAD02,
     .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_STATUEHEAD03, .il_idTexture = K::TEXTURE_STATUEHEAD03,
     .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_KINGSTATUE, .il_idTexture = K::TEX_REFL_GOLD01,
     .il_idReflection = K::TEX_REFL_GOLD01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_CRYSTALSKULL, .il_idTexture = K::TEXTURE_CRYSTALSKULL,
     .il_idReflection = K::TEX_REFL_METAL01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}, .kik_fParticleSize = 1.0f, .kik_fParticleHeight = 0.5f},
  {.kik_il = {.il_idModel = K::MODEL_ANKHWOOD, .il_idTexture = K::TEXTURE_ANKHWOOD, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}, .kik_fParticleSize = 0.9f, .kik_fParticleHeight = 0.7f,
     .kik_ctParticles = 32},
  {.kik_il = {.il_idModel = K::MODEL_ANKHROCK, .il_idTexture = K::TEXTURE_ANKHROCK, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}, .kik_fParticleSize = 0.9f, .kik_fParticleHeight = 0.7f,
     .kik_ctParticles = 32},
  {.kik_il = {.il_idModel = K::MODEL_ANKHGOLD, .il_idTexture = K::TEXTURE_ANKHGOLD,
     .il_idReflection = K::TEX_REFL_GOLD01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}, .kik_fParticleSize = 0.9f, .kik_fParticleHeight = 0.7f,
     .kik_ctParticles = 32},
  {.kik_il = {.il_idModel = K::MODEL_AMONGOLD, .il_idTexture = K::TEXTURE_AMONGOLD,
     .il_idReflection = K::TEX_REFL_GOLD01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareLargePos,
     .il_vFlareStretch = vFlareLargeStretch, .il_fStretch = 2}, .kik_fParticleSize = 1.6f, .kik_fParticleHeight = 1.0f,
     .kik_ctParticles = 32},
  {.kik_il = {.il_idModel = K::MODEL_ANKHGOLD, .il_idTexture = K::TEXTURE_ANKHGOLD,
     .il_idReflection = K::TEX_REFL_GOLD01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}, .kik_fParticleSize = 0.9f, .kik_fParticleHeight = 0.7f,
     .kik_ctParticles = 32},
  {.kik_il = {.il_idModel = K::MODEL_ELEMENTEARTH, .il_idTexture = K::TEXTURE_ELEMENTEARTH,
     .il_idReflection = K::TEX_REFL_METAL01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_ELEMENTWATER, .il_idTexture = K::TEXTURE_ELEMENTWATER,
     .il_idReflection = K::TEX_REFL_METAL01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_ELEMENTAIR, .il_idTexture = K::TEXTURE_ELEMENTAIR,
     .il_idReflection = K::TEX_REFL_METAL01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_ELEMENTFIRE, .il_idTexture = K::TEXTURE_ELEMENTFIRE,
     .il_idReflection = K::TEX_REFL_METAL01, .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_RAKEY, .il_idTexture = K::TEXTURE_RAKEY, .il_idReflection = K::TEX_REFL_GOLD01,
     .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_MOONKEY, .il_idTexture = K::TEXTURE_MOONKEY, .il_idReflection = K::TEX_REFL_GOLD01,
     .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_EYEOFRA, .il_idTexture = K::TEXTURE_EYEOFRA, .il_idReflection = K::TEX_REFL_GOLD01,
     .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_SCARAB, .il_idTexture = K::TEXTURE_SCARAB, .il_idReflection = K::TEX_REFL_METAL01,
     .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_COBRA, .il_idTexture = K::TEXTURE_COBRA, .il_idReflection = K::TEX_REFL_GOLD01,
     .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_SCARAB, .il_idTexture = K::TEXTURE_SCARAB, .il_idReflection = K::TEX_REFL_METAL01,
     .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_HEART, .il_idTexture = K::TEXTURE_HEART, .il_idReflection = K::TEX_REFL_GOLD01,
     .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_FEATHER, .il_idTexture = K::TEXTURE_FEATHER, .il_vFlarePos = vFlareSmallPos,
     .il_vFlareStretch = vFlareSmallStretch}},
  {.kik_il = {.il_idModel = K::MODEL_SPHINX, .il_idTexture = K::TEXTURE_SPHINX, .il_idReflection = K::TEX_REFL_GOLD01,
     .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch,
     .il_fStretch = 2}},
  {.kik_il = {.il_idModel = K::MODEL_SPHINX, .il_idTexture = K::TEXTURE_SPHINX, .il_idReflection = K::TEX_REFL_GOLD01,
     .il_idSpecular = K::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareSmallPos, .il_vFlareStretch = vFlareSmallStretch,
     .il_fStretch = 2}},
};
// A row is found by its position alone, and this checks the count but not the order. A kind added
// to KeyItemType without a row stops the build, while two swapped rows would compile and give two
// kinds each other's look. So a new row has to go exactly where its enumerator stands. With the 35
// rows above, valid kinds run from 0 to 34.
static_assert(ARRAYCOUNT(_akikKeys) == KIT_COUNT);
// RenderParticles is the one user and reads just the particle numbers, 1.5, 1.1 and 64; the look
// in it is not shown.
const KeyItemKind _kikOther = {};

// The range is tested before the table is touched, so a number outside the enumeration, such as -1
// or KIT_COUNT itself, gives null and not a read past the end. The two callers treat that null
// differently: RenderParticles falls back to _kikOther, SetupItemModel leaves the look as it is.
// The pointer leads into a constant table, so it stays valid and must not be freed.
const KeyItemKind *KeyKindOf(INDEX iType) { return iType >= 0 && iType < KIT_COUNT ? &_akikKeys[iType] : nullptr; }

// Which kind a key becomes in a world of the list: the rows of one world are tried in order, the first
// that holds decides, and none leaves the designer's kind. X is compared exactly where it is named.
struct KeyFixup {
  // ANY ignores X and so catches whatever the rows before it left over, which is why it has to be
  // the last row of its world. The other three compare X with the limits below.
  enum When { ANY, AT, BELOW, BETWEEN };
  // Compared with what FileName() gives for the world's file, so it has to be spelled like that
  // name, without folder or extension as the rows have it.
  const char *kf_strWorld;
  // A row that gives just a world and a kind therefore holds wherever the key stands, as the one
  // for 06_Oasis does.
  When kf_eWhen = ANY;
  // The value to meet for AT, the upper limit for BELOW, the lower one for BETWEEN.
  FLOAT kf_fX = 0;
  // Read for BETWEEN alone, where it has to be greater than kf_fX, or no X could hold.
  FLOAT kf_fX2 = 0;
  // Has no default, so each row must name it: left out, it would silently be zero, which is the
  // kind of the first table row. It stands last here and in the rows, because designated
  // initializers have to follow the order of declaration.
  KeyItemType kf_eType;
};
// Order matters within a world, not between worlds. In 12_Karnak the row for 481 stands before the
// one without a condition; the other way round no key there would become KIT_ANKHGOLD. In
// 10_Metropolis a key at 399 becomes KIT_SCARABDUMMY, while one at 400 is not below the limit and
// goes on to KIT_EYEOFRA. In 13_Luxor a key at 49 becomes KIT_ANKHGOLDDUMMY, but one at 60 meets
// no row and keeps its kind. Moving a key in a listed world can therefore change what it is.
const KeyFixup _akfFixups[] = {
  {.kf_strWorld = "02_SandCanyon", .kf_eType = KIT_ELEMENTAIR},
  // The door controller spells this world "03_TombOfTavekhet": each class keeps its own spelling, and
  // one spelling for both would change what one of them does in a world of the other name.
  {.kf_strWorld = "03_TombOfTarvanes", .kf_eType = KIT_ELEMENTEARTH},
  {.kf_strWorld = "04_ValleyOfTheKings", .kf_eWhen = KeyFixup::AT, .kf_fX = -32, .kf_eType = KIT_ANKHGOLD},
  {.kf_strWorld = "04_ValleyOfTheKings", .kf_eWhen = KeyFixup::AT, .kf_fX = -224, .kf_eType = KIT_ELEMENTFIRE},
  {.kf_strWorld = "04_ValleyOfTheKings", .kf_eWhen = KeyFixup::BETWEEN, .kf_fX = -70, .kf_fX2 = -68,
     .kf_eType = KIT_ANKHROCK},
  {.kf_strWorld = "06_Oasis", .kf_eType = KIT_ELEMENTWATER},
  {.kf_strWorld = "10_Metropolis", .kf_eWhen = KeyFixup::BELOW, .kf_fX = 400, .kf_eType = KIT_SCARABDUMMY},
  {.kf_strWorld = "10_Metropolis", .kf_eType = KIT_EYEOFRA},
  {.kf_strWorld = "12_Karnak", .kf_eWhen = KeyFixup::AT, .kf_fX = 481, .kf_eType = KIT_ANKHGOLD},
  {.kf_strWorld = "12_Karnak", .kf_eType = KIT_KINGSTATUE},
  {.kf_strWorld = "13_Luxor", .kf_eWhen = KeyFixup::AT, .kf_fX = 98, .kf_eType = KIT_FEATHER},
  {.kf_strWorld = "13_Luxor", .kf_eWhen = KeyFixup::AT, .kf_fX = 76, .kf_eType = KIT_HEART},
  {.kf_strWorld = "13_Luxor", .kf_eWhen = KeyFixup::BELOW, .kf_fX = 50, .kf_eType = KIT_ANKHGOLDDUMMY},
  {.kf_strWorld = "14_SacredYards", .kf_eWhen = KeyFixup::AT, .kf_fX = 382, .kf_eType = KIT_SPHINX1},
  {.kf_strWorld = "14_SacredYards", .kf_eType = KIT_SPHINX2},
  {.kf_strWorld = "15_TheGreatPyramid", .kf_eType = KIT_RAKEY},
  {.kf_strWorld = "Orvelin", .kf_eWhen = KeyFixup::AT, .kf_fX = -208, .kf_eType = KIT_SCARAB},
  {.kf_strWorld = "Orvelin", .kf_eWhen = KeyFixup::AT, .kf_fX = 398, .kf_eType = KIT_ANKHROCK},
  {.kf_strWorld = "Orvelin", .kf_eWhen = KeyFixup::AT, .kf_fX = 280, .kf_eType = KIT_SPHINX1},
  {.kf_strWorld = "new", .kf_eType = KIT_ELEMENTAIR},
  {.kf_strWorld = "Final Fight", .kf_eWhen = KeyFixup::AT, .kf_fX = -13, .kf_eType = KIT_ANKHGOLD},
  {.kf_strWorld = "Final Fight", .kf_eWhen = KeyFixup::AT, .kf_fX = -28.5f, .kf_eType = KIT_ANKHROCK},
  {.kf_strWorld = "KarnakDemo", .kf_eWhen = KeyFixup::AT, .kf_fX = 481, .kf_eType = KIT_ANKHGOLD},
  {.kf_strWorld = "KarnakDemo", .kf_eWhen = KeyFixup::AT, .kf_fX = 320, .kf_eType = KIT_KINGSTATUE},
  {.kf_strWorld = "Return To Moon Mountains 1", .kf_eWhen = KeyFixup::AT, .kf_fX = -354.5f, .kf_eType = KIT_EYEOFRA},
  {.kf_strWorld = "Return To Moon Mountains 1", .kf_eWhen = KeyFixup::AT, .kf_fX = -380, .kf_eType = KIT_EYEOFRA},
  {.kf_strWorld = "Return To Moon Mountains 1", .kf_eWhen = KeyFixup::AT, .kf_fX = 194, .kf_eType = KIT_SCARAB},
};

// Judges the position only; the caller has to compare the world's name itself.
BOOL Holds(const KeyFixup &kf, FLOAT fX) {
  switch (kf.kf_eWhen) {
    case KeyFixup::ANY: return TRUE;
    // There is no tolerance, so a key at 98.01 is not the key at 98. The comparison can succeed
    // because the limits in the list are whole numbers or halves, such as -28.5 and -354.5, which
    // binary floating point holds exactly.
    case KeyFixup::AT: return fX == kf.kf_fX;
    case KeyFixup::BELOW: return fX < kf.kf_fX;
    // Both ends are excluded. With the limits -70 and -68 of 04_ValleyOfTheKings a key at -69.3
    // becomes KIT_ANKHROCK, one at exactly -70 does not. Such a band suits a key whose X is not
    // known to the last digit, which AT would miss.
    case KeyFixup::BETWEEN: return fX > kf.kf_fX && fX < kf.kf_fX2;
  }
  // Reached when kf_eWhen has no case above. A new When that is added without its case makes its
  // rows never hold, and the key keeps its kind.
  return FALSE;
}

}  // namespace

// The same component that m_iSoundComponent names at the pick-up, so the two have to be changed
// together.
void CKeyItem::Precache() { PrecacheSound(SOUND_KEY); }
BOOL CKeyItem::IsImportant() const { return TRUE; }

// Keys show their particles in every game mode.
void CKeyItem::RenderParticles() {
  // Both tests have to pass before the kind is looked up: a key that is not being drawn as a model
  // gets no particles, nor does one that ShowItemParticles turns down.
  if (GetRenderType() != RT_MODEL || !ShowItemParticles()) return;
  // Looked up at each drawing and not stored, so a changed m_eType shows in the particles even
  // before the model has been set up again.
  const KeyItemKind *pkik = KeyKindOf(m_eType);
  // From here on pkik is not null, which the call below relies on. A key whose kind is -1 still
  // gets its particles, with the defaults.
  if (pkik == nullptr) pkik = &_kikOther;
  // The kind decides the size, height and count, while the pattern is the same for all keys. The
  // golden ankh's row passes 0.9, 0.7 and 32, the wooden cross's row 1.5, 1.1 and 64.
  Particles_Stardust(this, pkik->kik_fParticleSize, pkik->kik_fParticleHeight, PT_STAR08, pkik->kik_ctParticles);
}

// Describes this single key and adds nothing up, as the numbers are set and not increased. The
// record must exist, since pes is written to without a test.
BOOL CKeyItem::FillEntityStatistics(CEntityStatistics *pes) {
  // Follows the present kind, so after the start a key in a listed world is reported under the
  // name of the kind the list gave it.
  pes->es_strName = GetKeyName(m_eType);
  pes->es_ctCount = 1;
  pes->es_ctAmmount = 1;
  pes->es_fValue = 1.0f;
  pes->es_iScore = 0;
  return TRUE;
}

// Overwrites the designer's kind in m_eType and keeps no copy of it. Repeating the call at the
// same place gives the same kind, because the rows look at the world and at X but not at the old
// m_eType. If the key has moved in between, another row may hold.
void CKeyItem::FixupKeyTypeForWorld() {
  // The vector counts from 1, so this is X. Main calls StartOnHolder before, so the position
  // compared is the one the key has after that step.
  const FLOAT fX = GetPlacement().pl_PositionVector(1);
  // The test for null keeps GetFileName from being called for a key that belongs to no world.
  const CTString strWorld = GetWorld() != nullptr ? CTString(GetWorld()->GetFileName().FileName()) : CTString();
  for (const KeyFixup &kf : _akfFixups) {
    // The world is compared along with the position, as the same X may be listed for several
    // worlds: 481 stands for both 12_Karnak and KarnakDemo. A key at 398 in Orvelin fails the row
    // for -208, holds for the next one and becomes KIT_ANKHROCK.
    if (strWorld == kf.kf_strWorld && Holds(kf, fX)) {
      m_eType = kf.kf_eType;
      // Without this a later row could overwrite the choice: at 481 in 12_Karnak the row without a
      // condition would turn KIT_ANKHGOLD into KIT_KINGSTATUE.
      break;
    }
  }
  // In every world the key starts anew at its natural size.
  m_strDescription = GetKeyName(m_eType);
  // Runs whether or not a row held, so a key in a world outside the list gives up its own Size as
  // well.
  m_fSize = 1.0f;
  // Covers a kind with no table row too, for which SetupItemModel does not touch the sound.
  m_iSoundComponent = SOUND_KEY;
  // Stands after the assignments, so that it meets the final kind, name, size and sound.
  Initialize();
}

// Turns the fields into what the player sees. A later change of m_eType or m_fSize does not show
// in the model until this is called again.
void CKeyItem::SetupItemModel() {
  SetRespawnDelay(10.0f);
  // The fix-up writes the same name, but setting it here keeps it in step with the kind when this
  // method is called on its own.
  m_strDescription = GetKeyName(m_eType);
  // A kind without a row skips just the look and the sound; the respawn delay, the name and the
  // stretch are still set.
  if (const KeyItemKind *pkik = KeyKindOf(m_eType)) {
    // The flare's model and texture are the same for each kind; its place and its stretch come
    // from the look.
    ShowLook(pkik->kik_il, MODEL_FLARE, TEXTURE_FLARE);
    m_iSoundComponent = SOUND_KEY;
  }
  // One factor on all three axes keeps the proportions. It is separate from il_fStretch, which the
  // rows of the Amon figure and the sphinxes set to 2.
  GetModelObject()->StretchModel(FLOAT3D(m_fSize, m_fSize, m_fSize));
}

// Does not read the event it is given. Were the model set up before the fix-up, a key placed as a
// book in 06_Oasis would look like the book and yet be collected as KIT_ELEMENTWATER.
BOOL CKeyItem::Main(const CEntityEvent &__eeInput) {
  StartOnHolder(1, 2);
  FixupKeyTypeForWorld();
  SetupItemModel();
  // Comes last, so the key has its final kind and model before the loop begins.
  Jump(stItemLoop, TRUE, EVoid());
  return TRUE;
}

// A key is no staying item: whoever takes it first takes it from everybody.
BOOL CKeyItem::ItemCollected(const CEntityEvent &__eeInput) {
  // Carries the kind as the fix-up left it: whatever a key in 15_TheGreatPyramid was placed as, it
  // is sent as KIT_RAKEY. A dummy shares the look of its key but not the kind, so the receiver can
  // tell KIT_SCARABDUMMY from KIT_SCARAB.
  EKey eKey;
  eKey.eKeyType = m_eType;
  // The input is taken to be an EPass without a test here, so this state must be entered with that
  // event only; its penOther is the one who gets the key.
  PickUpBy(__eeInput.As<EPass>().penOther.ep_pen, eKey, {.pu_strFeedback = "PU_Key", .pu_idSound = m_iSoundComponent});
  return TRUE;
}
