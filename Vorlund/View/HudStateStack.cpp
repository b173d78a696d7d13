#include <Vorlund/Common/Truncate.h>
#include <Vorlund/View/HudPass.h>
#include <Vorlund/View/HudStateStack.h>

namespace {
// The engine's debug integer that shows the listing, and its value, one hard to set by chance.
constexpr INDEX TMP_AI_STATE_STACK = 9;
constexpr INDEX STATE_STACK_SHOWN = 12345;
// Where the listing ends, as a part of the port's height: above the HUD's bottom rows.
constexpr FLOAT STATE_STACK_BASE = 0.83f;
}  // namespace

// The header on top, then the innermost state down to Main on the bottom line. Texts are made only
// while the listing is on, so a normal pass pays nothing for it.
void DrawStateStack() {
  CEntity *pen = GetStateStackTarget();
  if (tmp_ai[TMP_AI_STATE_STACK] != STATE_STACK_SHOWN || pen == nullptr) return;
  CDrawPort *pdp = _hpHud.hp_pdp;
  const PIX pixLine = _pfdConsoleFont->GetHeight();
  const PIX pixBase = vl::TruncToIndex(_hpHud.hp_fHeight * STATE_STACK_BASE);
  pdp->SetFont(_pfdConsoleFont);
  pdp->SetTextScaling(1.0f);
  const COLOR col = _hpHud.hp_colHud | _hpHud.hp_ulAlpha;
  const CDLLEntityClass *pdec = pen->en_pcrClass->cr_pdec;
  // Only a rational entity has states; any other shows its header alone.
  static const std::vector<CStateStackEntry> astslNone;
  const auto *pren = dynamic_cast<const CRationalEntity *>(pen);
  const std::vector<CStateStackEntry> &astsl = pren != nullptr ? pren->en_stslStateStack : astslNone;
  const INDEX ctLevels = (INDEX)astsl.size();
  pdp->PutText(CTString::Format("-- stack of '%s'(%s)@%gs\n", pen->GetName().c_str(), pdec->dec_strName,
                                (double)_pTimer->CurrentTick()),
               1, pixBase - (ctLevels + 1) * pixLine, col);
  for (INDEX i = ctLevels - 1; i >= 0; i--) {
    const SLONG slState = astsl[(size_t)i].sse_slState;
    pdp->PutText(CTString::Format("0x%08x %s\n", (unsigned)slState, pdec->HandlerNameForState(slState)), 1,
                 pixBase - (i + 1) * pixLine, col);
  }
}
