#pragma once
// A book set piece for a cut sequence: started, it opens and turns its pages one after another over a
// fixed series of pictures, with a page-flip sound for each turn. Everything it shows is its own; a
// level only places it, sizes it and starts it.
#include <Vorlund/Common/Global.h>

class VL_API CPhotoAlbum : public CMovableModelEntity {
  VL_ENTITY_CLASS(CPhotoAlbum, CMovableModelEntity, 614)
  static constexpr SLONG MODEL_BOOK = 0x2660A;
  static constexpr SLONG TEXTURE_BOOK = 0x2660B;
  static constexpr SLONG MODEL_PAGE = 0x2660C;
  // The page series in the order it is read: Page01 to Page04, PageJoke, Page05 to Page07.
  static constexpr SLONG TEXTURE_PAGE01 = 0x2660D;
  static constexpr SLONG TEXTURE_PAGE02 = 0x2660E;
  static constexpr SLONG TEXTURE_PAGE03 = 0x2660F;
  static constexpr SLONG TEXTURE_PAGE04 = 0x26610;
  static constexpr SLONG TEXTURE_PAGEJOKE = 0x26611;
  static constexpr SLONG TEXTURE_PAGE05 = 0x26612;
  static constexpr SLONG TEXTURE_PAGE06 = 0x26613;
  static constexpr SLONG TEXTURE_PAGE07 = 0x26614;
  // The back of a turning page and the fixed page.
  static constexpr SLONG TEXTURE_BLANK = 0x26615;
  static constexpr SLONG SOUND_PAGEFLIP = 0x26632;

  // The book's attachments, each a page model.
  static constexpr INDEX ATTACHMENT_FIXED = 0;
  static constexpr INDEX ATTACHMENT_READ = 1;
  static constexpr INDEX ATTACHMENT_TURNING = 2;  // there only during a turn

  FLOAT m_fStretch;
  CTString m_strName;
  INDEX m_iPageTurning;  // the texture component of the page now turning
  FLOAT m_fPageWait;
  CSoundObject m_soPage;

  void Precache() override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(WaitForStart, 13);
  VL_STATE(EndMain, 14);  // never entered: the wait has no end
  VL_STATE(PageSequence, 0);
  VL_STATE(WaitForOpening, 1);
  VL_STATE(AfterOpening, 2);
  VL_STATE(WaitAfterOpening, 3);
  VL_STATE(FirstPage, 4);
  VL_STATE(NextPage, 11);
  VL_STATE(WaitBeforeTurn, 5);
  VL_STATE(TurnPage, 6);
  VL_STATE(WaitForBack, 7);
  VL_STATE(ShowBack, 8);
  VL_STATE(WaitForTurnEnd, 9);
  VL_STATE(EndTurn, 10);
  VL_STATE(EndSequence, 12);

private:
  // The page model object at one of the book's attachments; none when it is not there.
  CModelObject *Page(INDEX iAttachment);
  void PlayPageFlip();
};
