/*
 * Declares a key whose identity is one enum field: its look, name, particles and the event sent on
 * collection are all derived from m_eType. The component ids are paired with files in the source,
 * where a table picks a set of them for each kind. Main settles the fields and then builds the
 * model from them, and the collecting state of the base item is replaced so that it sends the
 * key's kind.
 */
#pragma once
// A key a player collects to open the way on: a cross, an ankh, a statue, an element and the like. The
// player records it in its key mask, which level logic tests. In the worlds of a fixed list a key takes
// the kind that the list gives for the world and for where it stands.
#include <Vorlund/Items/Item.h>

class VL_API CKeyItem : public CItem {
  VL_ENTITY_CLASS(CKeyItem, CItem, 805)
  static constexpr SLONG CLASS_BASE = 0x32500;
  // The numbers have gaps, and the tables in the source use the names alone, so an id has to be
  // unique but need not follow its neighbour.
  static constexpr SLONG MODEL_BOOKOFWISDOM = 0x32501;
  static constexpr SLONG TEXTURE_BOOKOFWISDOM = 0x32502;
  static constexpr SLONG MODEL_CROSSWOODEN = 0x32505;
  static constexpr SLONG TEXTURE_CROSSWOODEN = 0x32506;
  // Loads the same model file as the wooden cross; texture, reflection and specular make the
  // difference.
  static constexpr SLONG MODEL_CROSSMETAL = 0x32507;
  static constexpr SLONG TEXTURE_CROSSMETAL = 0x32508;
  static constexpr SLONG MODEL_CROSSGOLD = 0x3250A;
  static constexpr SLONG TEXTURE_CROSSGOLD = 0x3250B;
  // Has no texture id beside it: its row uses TEX_REFL_GOLD01 as texture and as reflection, as do
  // those of the winged lion, the elephant and the king statue.
  static constexpr SLONG MODEL_JAGUARGOLD = 0x3250F;
  // The right wing by its file, with the left one next; the two are separate kinds that share one
  // texture.
  static constexpr SLONG MODEL_HAWKWINGS01 = 0x32514;
  static constexpr SLONG MODEL_HAWKWINGS02 = 0x32515;
  static constexpr SLONG TEXTURE_HAWKWINGS = 0x32516;
  static constexpr SLONG MODEL_HOLYGRAIL = 0x3251E;
  static constexpr SLONG TEXTURE_HOLYGRAIL = 0x3251F;
  static constexpr SLONG MODEL_TABLESOFWISDOM = 0x32523;
  static constexpr SLONG TEXTURE_TABLESOFWISDOM = 0x32524;
  static constexpr SLONG MODEL_WINGEDLION = 0x32528;
  static constexpr SLONG MODEL_ELEPHANTGOLD = 0x3252D;
  static constexpr SLONG MODEL_STATUEHEAD01 = 0x32532;
  static constexpr SLONG TEXTURE_STATUEHEAD01 = 0x32533;
  static constexpr SLONG MODEL_STATUEHEAD02 = 0x32534;
  static constexpr SLONG TEXTURE_STATUEHEAD02 = 0x32535;
  static constexpr SLONG MODEL_STATUEHEAD03 = 0x32536;
  static constexpr SLONG TEXTURE_STATUEHEAD03 = 0x32537;
  static constexpr SLONG MODEL_KINGSTATUE = 0x3253A;
  static constexpr SLONG MODEL_CRYSTALSKULL = 0x3253C;
  static constexpr SLONG TEXTURE_CRYSTALSKULL = 0x3253D;
  static constexpr SLONG MODEL_ANKHWOOD = 0x32565;
  // The file lies in a boat's folder, so a change to that texture shows on the wooden ankh too.
  static constexpr SLONG TEXTURE_ANKHWOOD = 0x32566;
  static constexpr SLONG MODEL_ANKHROCK = 0x32567;
  static constexpr SLONG TEXTURE_ANKHROCK = 0x32568;
  static constexpr SLONG MODEL_ANKHGOLD = 0x32569;
  static constexpr SLONG TEXTURE_ANKHGOLD = 0x3256A;
  static constexpr SLONG MODEL_AMONGOLD = 0x3256B;
  static constexpr SLONG TEXTURE_AMONGOLD = 0x3256C;
  static constexpr SLONG MODEL_ELEMENTAIR = 0x3256E;
  static constexpr SLONG TEXTURE_ELEMENTAIR = 0x3256F;
  static constexpr SLONG MODEL_ELEMENTWATER = 0x32578;
  static constexpr SLONG TEXTURE_ELEMENTWATER = 0x32579;
  static constexpr SLONG MODEL_ELEMENTFIRE = 0x32582;
  static constexpr SLONG TEXTURE_ELEMENTFIRE = 0x32583;
  static constexpr SLONG MODEL_ELEMENTEARTH = 0x3258C;
  static constexpr SLONG TEXTURE_ELEMENTEARTH = 0x3258D;
  static constexpr SLONG MODEL_RAKEY = 0x32596;
  static constexpr SLONG TEXTURE_RAKEY = 0x32597;
  static constexpr SLONG MODEL_MOONKEY = 0x325A0;
  static constexpr SLONG TEXTURE_MOONKEY = 0x325A1;
  static constexpr SLONG MODEL_EYEOFRA = 0x325AA;
  static constexpr SLONG TEXTURE_EYEOFRA = 0x325AB;
  // Shown by two kinds, the scarab and its dummy; the golden ankh and the sphinx also serve two
  // kinds each.
  static constexpr SLONG MODEL_SCARAB = 0x325B4;
  static constexpr SLONG TEXTURE_SCARAB = 0x325B5;
  static constexpr SLONG MODEL_COBRA = 0x325BE;
  static constexpr SLONG TEXTURE_COBRA = 0x325BF;
  static constexpr SLONG MODEL_FEATHER = 0x325C0;
  static constexpr SLONG TEXTURE_FEATHER = 0x325C1;
  static constexpr SLONG MODEL_HEART = 0x325C2;
  static constexpr SLONG TEXTURE_HEART = 0x325C3;
  static constexpr SLONG MODEL_SPHINX = 0x325C4;
  static constexpr SLONG TEXTURE_SPHINX = 0x325C5;
  static constexpr SLONG TEXTURE_FLARE = 0x325FA;
  static constexpr SLONG MODEL_FLARE = 0x325FB;
  static constexpr SLONG TEX_REFL_GOLD01 = 0x325FC;
  static constexpr SLONG TEX_REFL_METAL01 = 0x325FD;
  static constexpr SLONG TEX_SPEC_MEDIUM = 0x325FE;
  static constexpr SLONG TEX_SPEC_STRONG = 0x325FF;
  static constexpr SLONG SOUND_KEY = 0x3262C;

  // May differ from the designer's choice once Main has run.
  KeyItemType m_eType;
  // Holds a component id such as SOUND_KEY, not a position in a list.
  INDEX m_iSoundComponent;
  // Takes effect only through SetupItemModel.
  FLOAT m_fSize;

  void Precache() override;
  BOOL IsImportant() const override;
  void RenderParticles() override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;
  // To be called before SetupItemModel, as it rewrites the kind and the size.
  void FixupKeyTypeForWorld();
  void SetupItemModel();

  VL_MAIN();
  // Takes the place of CItem::stItemCollected and expects an EPass.
  VL_STATE(ItemCollected, 1);
};
