#pragma once
// The name of the symbol that starts at an address (a class record, an enumeration), as dladdr gives it.
// dladdr scans a module's whole symbol table for every address, and a library's load names hundreds of
// records: each module's table is read once instead.
#include <Engine/Base/Types.h>

// The name, or nullptr when no symbol of a loaded module covers the address. Valid while the module
// stays loaded.
ENGINE_API const char *SymbolNameAt(const void *pv);
// Forgets the tables read, before a module is unloaded: another may be loaded where it lay.
ENGINE_API void ForgetSymbolNames();
