/*
 * Attaches two page models to a book model, then runs the page turning as a chain of timed steps.
 * Main leaves the book closed and waiting; a start event calls PageSequence, which opens the book
 * and leads into a loop of NextPage, TurnPage, ShowBack and EndTurn. Each step starts its
 * animations or swaps textures, sets a timer and names the wait step that leads on when the timer
 * fires. The loop's only state is m_iPageTurning, a texture component id that doubles as the page
 * counter. This works because the ids of the page series are consecutive and in reading order.
 */
#include <Vorlund/Movers/PhotoAlbum.h>
#include <Vorlund/Common/SpawnHelpers.h>

// m_iPageTurning starts at -1, below the page ids, until FirstPage sets it.
VL_PROPERTIES(CPhotoAlbum,
  VL_PROPERTY(FLOAT, 1, m_fStretch, "Stretch", 'S', 1.0f),
  VL_PROPERTY(STRING, 2, m_strName, "Name", 'N', CTString("Photo album")),
  VL_PROPERTY(INDEX, 3, m_iPageTurning, "", 0, -1),
  VL_PROPERTY(FLOAT, 4, m_fPageWait, "Page wait", 'W', 0.5f),
  VL_PROPERTY(SOUNDOBJECT, 10, m_soPage, "", 0))
VL_COMPONENTS(CPhotoAlbum,
  VL_COMPONENT(MODEL, CPhotoAlbum::MODEL_BOOK, "EFNMModelsMP\\CutSequences\\Book\\Book.mdl"),
  VL_COMPONENT(TEXTURE, CPhotoAlbum::TEXTURE_BOOK, "EFNMModelsMP\\CutSequences\\Book\\Book.tex"),
  VL_COMPONENT(MODEL, CPhotoAlbum::MODEL_PAGE, "EFNMModelsMP\\CutSequences\\Book\\CoverPages.mdl"),
  VL_COMPONENT(TEXTURE, CPhotoAlbum::TEXTURE_PAGE01, "EFNMModelsMP\\CutSequences\\Book\\Page01.tex"),
  VL_COMPONENT(TEXTURE, CPhotoAlbum::TEXTURE_PAGE02, "EFNMModelsMP\\CutSequences\\Book\\Page02.tex"),
  VL_COMPONENT(TEXTURE, CPhotoAlbum::TEXTURE_PAGE03, "EFNMModelsMP\\CutSequences\\Book\\Page03.tex"),
  VL_COMPONENT(TEXTURE, CPhotoAlbum::TEXTURE_PAGE04, "EFNMModelsMP\\CutSequences\\Book\\Page04.tex"),
  VL_COMPONENT(TEXTURE, CPhotoAlbum::TEXTURE_PAGEJOKE, "EFNMModelsMP\\CutSequences\\Book\\PageJoke.tex"),
  VL_COMPONENT(TEXTURE, CPhotoAlbum::TEXTURE_PAGE05, "EFNMModelsMP\\CutSequences\\Book\\Page05.tex"),
  VL_COMPONENT(TEXTURE, CPhotoAlbum::TEXTURE_PAGE06, "EFNMModelsMP\\CutSequences\\Book\\Page06.tex"),
  VL_COMPONENT(TEXTURE, CPhotoAlbum::TEXTURE_PAGE07, "EFNMModelsMP\\CutSequences\\Book\\Page07.tex"),
  VL_COMPONENT(TEXTURE, CPhotoAlbum::TEXTURE_BLANK, "EFNMModelsMP\\CutSequences\\Book\\Blank_Page.tex"),
  VL_COMPONENT(SOUND, CPhotoAlbum::SOUND_PAGEFLIP, "EFNMModelsMP\\CutSequences\\Book\\Sounds\\PageFlip.wav"))
VL_STATES(CPhotoAlbum,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(PageSequence, 0x02660000),
  VL_STEP(WaitForOpening, 0x02660001),
  VL_STEP(AfterOpening, 0x02660002),
  VL_STEP(WaitAfterOpening, 0x02660003),
  VL_STEP(FirstPage, 0x02660004),
  VL_STEP(WaitBeforeTurn, 0x02660005),
  VL_STEP(TurnPage, 0x02660006),
  VL_STEP(WaitForBack, 0x02660007),
  VL_STEP(ShowBack, 0x02660008),
  VL_STEP(WaitForTurnEnd, 0x02660009),
  VL_STEP(EndTurn, 0x0266000a),
  VL_STEP(NextPage, 0x0266000b),
  VL_STEP(EndSequence, 0x0266000c),
  VL_STEP(WaitForStart, 0x0266000d),
  VL_STEP(EndMain, 0x0266000e))
VL_CLASS_RECORD(CPhotoAlbum, vl::names::PhotoAlbum, "Thumbnails\\PhotoAlbum.tbn")

namespace {
// Animations of the book model and of the page model; all but the closed book's play once.
constexpr INDEX BOOK_ANIM_CLOSED = 0;
constexpr INDEX BOOK_ANIM_OPEN = 1;
constexpr INDEX PAGE_ANIM_FIXED = 0;
constexpr INDEX PAGE_ANIM_OPEN_FIXED = 2;
// The same animation number as PAGE_ANIM_OPEN_FIXED: a turning page moves as the fixed page does
// when the book opens.
constexpr INDEX PAGE_ANIM_TURN = 2;
constexpr INDEX PAGE_ANIM_READ = 3;
constexpr INDEX PAGE_ANIM_OPEN_READ = 4;
// How long the turning page shows its front.
constexpr TIME tmPageFront = 1.0;
constexpr TIME tmAfterOpening = 0.1;
}  // namespace

void CPhotoAlbum::Precache() {
  // Runs over ids, not a list, so a texture added to the series must keep the range from
  // TEXTURE_PAGE01 to TEXTURE_BLANK unbroken.
  for (SLONG id = TEXTURE_PAGE01; id <= TEXTURE_BLANK; id++) PrecacheTexture(id);
  PrecacheSound(SOUND_PAGEFLIP);
}

// The pointer leads into the attachment itself, so each step fetches it anew and tests it for null
// instead of keeping it over a wait.
CModelObject *CPhotoAlbum::Page(INDEX iAttachment) {
  CModelObject *pmo = GetModelObject();
  CAttachmentModelObject *pamo = pmo != nullptr ? pmo->GetAttachmentModel(iAttachment) : nullptr;
  return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
}

void CPhotoAlbum::PlayPageFlip() { PlaySound(m_soPage, SOUND_PAGEFLIP, SOF_3D); }

BOOL CPhotoAlbum::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);
  SetModel(MODEL_BOOK);
  SetModelMainTexture(TEXTURE_BOOK);
  CModelObject &mo = *GetModelObject();
  mo.StartAnim(BOOK_ANIM_CLOSED);
  // Only the blank fixed page and the page being read are attached here; TurnPage adds the third
  // for the length of a turn.
  AddAttachmentToModel(this, mo, ATTACHMENT_FIXED, MODEL_PAGE, TEXTURE_BLANK, 0, 0, 0);
  AddAttachmentToModel(this, mo, ATTACHMENT_READ, MODEL_PAGE, TEXTURE_PAGE01, 0, 0, 0);
  if (CModelObject *pmo = Page(ATTACHMENT_FIXED)) pmo->PlayAnim(PAGE_ANIM_FIXED, AOF_ONCE);
  if (CModelObject *pmo = Page(ATTACHMENT_READ)) pmo->PlayAnim(PAGE_ANIM_READ, AOF_ONCE);
  mo.StretchModel(FLOAT3D(m_fStretch, m_fStretch, m_fStretch));
  ModelChangeNotify();
  return vl::WaitForEvents(*this, stWaitForStart);
}

// A start while the pages turn opens the book again: the call from here ends the sequence above.
BOOL CPhotoAlbum::WaitForStart(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EStart>()) {
    Call(stPageSequence, FALSE, EVoid());
    return TRUE;
  }
  // The return from a finished PageSequence is taken here too, and the wait goes on, so the book
  // can be started again.
  return __eeInput.Is<EBegin>() || __eeInput.Is<EReturn>();
}

BOOL CPhotoAlbum::EndMain(const CEntityEvent &__eeInput) { return vl::Done(*this, EVoid()); }

BOOL CPhotoAlbum::PageSequence(const CEntityEvent &__eeInput) {
  CModelObject &mo = *GetModelObject();
  // A start in the middle of a turn takes the turning page away, or it would hang over the book.
  mo.RemoveAttachmentModel(ATTACHMENT_TURNING);
  mo.PlayAnim(BOOK_ANIM_OPEN, AOF_ONCE);
  if (CModelObject *pmo = Page(ATTACHMENT_FIXED)) pmo->PlayAnim(PAGE_ANIM_OPEN_FIXED, AOF_ONCE);
  if (CModelObject *pmo = Page(ATTACHMENT_READ)) pmo->PlayAnim(PAGE_ANIM_OPEN_READ, AOF_ONCE);
  // Set once per sequence, before the first flip; the flips of the later turns play with the same
  // values.
  m_soPage.Set3DParameters(1000.0f, 500.0f, 2.0f, 1.0f);
  PlayPageFlip();
  // The wait lasts as long as the opening animation, so no page turns while the book is still
  // opening.
  return vl::WaitFor(*this, mo.GetAnimLength(BOOK_ANIM_OPEN), stWaitForOpening);
}

BOOL CPhotoAlbum::WaitForOpening(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stAfterOpening); }

BOOL CPhotoAlbum::AfterOpening(const CEntityEvent &__eeInput) {
  return vl::WaitFor(*this, tmAfterOpening, stWaitAfterOpening);
}

BOOL CPhotoAlbum::WaitAfterOpening(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFirstPage); }

BOOL CPhotoAlbum::FirstPage(const CEntityEvent &__eeInput) {
  m_iPageTurning = TEXTURE_PAGE01;
  return vl::GoOn(*this, stNextPage);
}

// The last page of the series only appears: the pages before it turn.
BOOL CPhotoAlbum::NextPage(const CEntityEvent &__eeInput) {
  // Seven turns, from Page01 to Page06 with PageJoke among them. Stopping short of TEXTURE_PAGE07
  // also keeps the id + 1 in TurnPage within the series, so the blank texture is never shown as a
  // page to read.
  if (m_iPageTurning >= TEXTURE_PAGE01 && m_iPageTurning < TEXTURE_PAGE07) {
    return vl::WaitFor(*this, m_fPageWait, stWaitBeforeTurn);
  }
  return vl::GoOn(*this, stEndSequence);
}

BOOL CPhotoAlbum::WaitBeforeTurn(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stTurnPage); }

// The next page shows under the turning one.
BOOL CPhotoAlbum::TurnPage(const CEntityEvent &__eeInput) {
  CModelObject &mo = *GetModelObject();
  AddAttachmentToModel(this, mo, ATTACHMENT_TURNING, MODEL_PAGE, m_iPageTurning, 0, 0, 0);
  // The stretch is set again because the turning page was attached after Main had set it.
  mo.StretchModel(FLOAT3D(m_fStretch, m_fStretch, m_fStretch));
  if (CModelObject *pmo = Page(ATTACHMENT_TURNING)) pmo->PlayAnim(PAGE_ANIM_TURN, AOF_ONCE);
  PlayPageFlip();
  // With Page04 (0x26610) turning, the page to read becomes 0x26611, PageJoke.
  if (CModelObject *pmo = Page(ATTACHMENT_READ)) pmo->SetTextureData(GetTextureDataForComponent(m_iPageTurning + 1));
  return vl::WaitFor(*this, tmPageFront, stWaitForBack);
}

BOOL CPhotoAlbum::WaitForBack(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stShowBack); }

// The front has already shown for tmPageFront, so only the rest of the turn is waited for: a turn
// animation of 1.5 seconds would leave 0.5.
BOOL CPhotoAlbum::ShowBack(const CEntityEvent &__eeInput) {
  CModelObject *pmoTurning = Page(ATTACHMENT_TURNING);
  if (pmoTurning != nullptr) pmoTurning->SetTextureData(GetTextureDataForComponent(TEXTURE_BLANK));
  const TIME tmTurn = pmoTurning != nullptr ? pmoTurning->GetAnimLength(PAGE_ANIM_TURN) : 0.0f;
  return vl::WaitFor(*this, tmTurn - tmPageFront, stWaitForTurnEnd);
}

BOOL CPhotoAlbum::WaitForTurnEnd(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stEndTurn); }

BOOL CPhotoAlbum::EndTurn(const CEntityEvent &__eeInput) {
  GetModelObject()->RemoveAttachmentModel(ATTACHMENT_TURNING);
  // Steps on only after the turning page is gone; the new id is the page already lying open to
  // read, which turns next unless it is the last.
  m_iPageTurning++;
  return vl::GoOn(*this, stNextPage);
}

// Ends the call made in WaitForStart; the book stays open at the last page.
BOOL CPhotoAlbum::EndSequence(const CEntityEvent &__eeInput) { return vl::Done(*this); }
