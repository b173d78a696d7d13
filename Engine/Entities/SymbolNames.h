#pragma once
// The name of the symbol that starts at an address (a class record, an enumeration), as dladdr gives it.
// dladdr scans a module's whole symbol table for every address, and a library's load names hundreds of
// records: each module's table is read once instead.
#include <Engine/Base/Types.h>
#include <functional>

// The name, or nullptr when no symbol of a loaded module covers the address. Valid while the module
// stays loaded. Data is found in the table read; any other address is asked of dladdr.
ENGINE_API const char *SymbolNameAt(const void *pv);
// Forgets the tables read, before a module is unloaded: another may be loaded where it lay.
ENGINE_API void ForgetSymbolNames();
// Each name the loaded library (a dlopen handle) defines in its dynamic symbol table, which is its file's;
// the name is at most ctMax bytes long where it lacks its end. FALSE when the table cannot be read.
ENGINE_API BOOL ForEachDefinedSymbol(void *hLibrary, const std::function<void(const char *strName, size_t ctMax)> &fn);
