#include <Engine/Entities/SymbolNames.h>
#include <dlfcn.h>
#include <link.h>
#include <unordered_map>

namespace {

// A module's defined symbols by their start addresses; empty when its table could not be read, and then
// every address of it is asked of dladdr.
struct ModuleSymbols {
  BOOL ms_bRead = FALSE;
  std::unordered_map<ElfW(Addr), const char *> ms_mapNames;
};
std::unordered_map<const void *, ModuleSymbols> _mapModules;

// The dynamic section's addresses are relocated in place by the loader on most systems, not on all.
ElfW(Addr) Absolute(const link_map &lm, ElfW(Addr) a) { return a < lm.l_addr ? a + lm.l_addr : a; }

// Each symbol the module defines, in the order dladdr visits them (bucket by bucket along the GNU hash
// chains, which is the order of their indices); FALSE when the module has no table to walk.
template <class Visit>
BOOL WalkSymbols(const link_map &lm, Visit visit) {
  const ElfW(Sym) *psymTable = nullptr;
  const char *strTable = nullptr;
  ElfW(Xword) ctStrings = 0;
  const Elf32_Word *pulGnuHash = nullptr;
  for (const ElfW(Dyn) *pd = lm.l_ld; pd != nullptr && pd->d_tag != DT_NULL; pd++) {
    if (pd->d_tag == DT_SYMTAB) psymTable = (const ElfW(Sym) *)Absolute(lm, pd->d_un.d_ptr);
    else if (pd->d_tag == DT_STRTAB) strTable = (const char *)Absolute(lm, pd->d_un.d_ptr);
    else if (pd->d_tag == DT_STRSZ) ctStrings = pd->d_un.d_val;
    else if (pd->d_tag == DT_GNU_HASH) pulGnuHash = (const Elf32_Word *)Absolute(lm, pd->d_un.d_ptr);
  }
  if (psymTable == nullptr || strTable == nullptr || pulGnuHash == nullptr) return FALSE;
  const Elf32_Word ctBuckets = pulGnuHash[0], iSymOffset = pulGnuHash[1], ctBloom = pulGnuHash[2];
  const Elf32_Word *pulBuckets = (const Elf32_Word *)((const ElfW(Addr) *)(pulGnuHash + 4) + ctBloom);
  const Elf32_Word *pulChains = pulBuckets + ctBuckets;
  for (Elf32_Word iBucket = 0; iBucket < ctBuckets; iBucket++) {
    Elf32_Word iSym = pulBuckets[iBucket];
    if (iSym < iSymOffset) continue;
    for (;; iSym++) {
      const ElfW(Sym) &sym = psymTable[iSym];
      if (sym.st_name < ctStrings) visit(sym, strTable + sym.st_name, ctStrings - sym.st_name);
      if (pulChains[iSym - iSymOffset] & 1u) break;
    }
  }
  return TRUE;
}

// Of two names at one address the first visited is kept, as dladdr keeps it.
BOOL ReadSymbols(const link_map &lm, ModuleSymbols &ms) {
  return WalkSymbols(lm, [&](const ElfW(Sym) &sym, const char *strName, size_t) {
    // What dladdr passes over (undefined names, absolute values, thread-local ones), and functions:
    // the records named here are data, and no function starts where data does.
    const unsigned char ubType = ELF64_ST_TYPE(sym.st_info);
    if ((sym.st_shndx != SHN_UNDEF || sym.st_value != 0) && sym.st_shndx != SHN_ABS &&
        (ubType == STT_OBJECT || ubType == STT_NOTYPE)) {
      ms.ms_mapNames.try_emplace(lm.l_addr + sym.st_value, strName);
    }
  });
}

const char *AskDladdr(const void *pv) {
  Dl_info info;
  return dladdr(pv, &info) && info.dli_sname != nullptr ? info.dli_sname : nullptr;
}

}  // namespace

const char *SymbolNameAt(const void *pv) {
  dl_find_object dlfo;
  if (_dl_find_object(const_cast<void *>(pv), &dlfo) != 0 || dlfo.dlfo_link_map == nullptr) return AskDladdr(pv);
  auto [it, bNew] = _mapModules.try_emplace(dlfo.dlfo_link_map);
  ModuleSymbols &ms = it->second;
  if (bNew) ms.ms_bRead = ReadSymbols(*dlfo.dlfo_link_map, ms);
  if (ms.ms_bRead) {
    auto itName = ms.ms_mapNames.find((ElfW(Addr))pv);
    if (itName != ms.ms_mapNames.end()) return itName->second;
  }
  // Inside a symbol rather than at its start: the nearest one below, as dladdr finds it.
  return AskDladdr(pv);
}

void ForgetSymbolNames() { _mapModules.clear(); }

BOOL ForEachDefinedSymbol(void *hLibrary, const std::function<void(const char *strName, size_t ctMax)> &fn) {
  link_map *plm = nullptr;
  if (hLibrary == nullptr || dlinfo(hLibrary, RTLD_DI_LINKMAP, &plm) != 0 || plm == nullptr) return FALSE;
  return WalkSymbols(*plm, [&](const ElfW(Sym) &sym, const char *strName, size_t ctMax) {
    if (sym.st_shndx != SHN_UNDEF) fn(strName, ctMax);
  });
}
