#pragma once
// A scroll that hands a player a computer message: the file name the player keeps in its inbox for the
// game's computer screen. Taken by the first player who comes by, whatever the session.
#include <Vorlund/Items/Item.h>

class VL_API CMessageItem : public CItem {
  VL_ENTITY_CLASS(CMessageItem, CItem, 807)
  static constexpr SLONG CLASS_BASE = 0x32700;
  static constexpr SLONG MODEL_ITEM = 0x32701;
  static constexpr SLONG TEXTURE_ITEM = 0x32702;
  static constexpr SLONG TEXTURE_FLARE = 0x327FF;
  static constexpr SLONG MODEL_FLARE = 0x32800;
  static constexpr SLONG SOUND_PICK = 0x3282D;

  // Its own "Name" beside the base's, which GetName gives and the scroll never writes.
  CTString m_strItemName;
  CTString m_strMessageDescription;  // the message file's bare name
  CTFileName m_fnmMessage;
  INDEX m_iSoundComponent;

  void Precache() override;
  void RenderParticles() override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;
  void SetupItemModel();

  VL_MAIN();
  VL_STATE(ItemCollected, 1);
};
