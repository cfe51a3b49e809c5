// Module registry and loader. A registered module stands for a library file
// on disk; loading gives it a data segment (its instance), a code selector
// whose offsets are export ordinals, and runs its load routine.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "kernel/descriptors.h"
#include "win16/memory.h"
#include "win16/module.h"
#include "win16/runtime.h"
#include "win16/text.h"

using namespace win16::detail;

namespace {

// references counts loads not yet freed. byOrdinal maps an export ordinal to its entry, with null
// where the definition has no export of that ordinal.
struct LoadedModule {
  const Win16ModuleDefinition* def = nullptr;
  HINSTANCE instance = 0;
  HGLOBAL dataSegment = 0;
  WORD codeSelector = 0;
  int references = 0;
  std::vector<const Win16Export*> byOrdinal;  // calls through FARPROCs index it
};

struct ModuleState {
  std::map<std::string, Win16ModuleDefinition> registry;  // by upper-case name
  std::map<HINSTANCE, LoadedModule> loaded;  // nodes stay put: byCode points into it
  // By descriptor index of the code selector: every call through a FARPROC
  // looks its module up here, so it is a plain index, not a search.
  std::vector<LoadedModule*> byCode;
  // Selector for the procedure instances made by MakeProcInstance, taken on first use.
  WORD thunkSelector = 0;
  std::vector<FARPROC> thunks;  // offset - 1 indexes it; a freed entry is 0
};

ModuleState& State() {
  static ModuleState state;
  return state;
}

// "C:\APPS\zidivir2.dll" and "ZIDIVIR2" both name module ZIDIVIR2.
std::string ModuleKey(const std::string& name) {
  // With no separator, find_last_of gives npos and npos + 1 wraps to 0, so the whole name is kept;
  // the extension is cut at the first dot.
  std::string base = name.substr(name.find_last_of("\\/:") + 1);
  base = base.substr(0, base.find('.'));
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return base;
}

LoadedModule* FindLoaded(HINSTANCE instance) {
  auto it = State().loaded.find(instance);
  return it == State().loaded.end() ? nullptr : &it->second;
}

LoadedModule* FindLoadedByName(const std::string& key) {
  for (auto& [instance, m] : State().loaded)
    if (ModuleKey(m.def->moduleName) == key) return &m;
  return nullptr;
}

LoadedModule* FindLoadedByCode(WORD codeSelector) {
  const std::vector<LoadedModule*>& byCode = State().byCode;
  const size_t index = IndexOf(codeSelector);
  LoadedModule* m = index < byCode.size() ? byCode[index] : nullptr;
  // A selector that maps to the same slot but differs from the stored code selector is refused.
  return m && m->codeSelector == codeSelector ? m : nullptr;
}

void SetCodeOwner(WORD codeSelector, LoadedModule* m) {
  std::vector<LoadedModule*>& byCode = State().byCode;
  const size_t index = IndexOf(codeSelector);
  // The table grows with null entries so any index can be set.
  if (byCode.size() <= index) byCode.resize(index + 1, nullptr);
  byCode[index] = m;
}

const Win16Export* FindExportByOrdinal(const LoadedModule& m, WORD ordinal) {
  return ordinal < m.byOrdinal.size() ? m.byOrdinal[ordinal] : nullptr;
}

std::vector<const Win16Export*> OrdinalIndex(const Win16ModuleDefinition& def) {
  std::vector<const Win16Export*> index;
  for (WORD i = 0; i < def.exportCount; ++i) {
    const Win16Export& e = def.exports[i];
    // The index is sized to the largest ordinal plus one; when two exports share an ordinal, the
    // later one wins.
    if (index.size() <= e.ordinal) index.resize(e.ordinal + 1u, nullptr);
    index[e.ordinal] = &e;
  }
  return index;
}

const Win16Export* FindExportByName(const Win16ModuleDefinition& def, const std::string& name) {
  for (WORD i = 0; i < def.exportCount; ++i)
    if (name == def.exports[i].name) return &def.exports[i];
  return nullptr;
}

void ReleaseImports(const Win16ModuleDefinition& def) {
  for (const char* const* imports = def.imports; imports && *imports; ++imports) {
    // One FreeLibrary for each import, matching the one reference LoadByKey took for it.
    if (LoadedModule* import = FindLoadedByName(ModuleKey(*imports))) FreeLibrary(import->instance);
  }
}

// Gives back the module's selectors and data segment and forgets it.
void Discard(LoadedModule& m) {
  // The definition is held here because m lives in the loaded map and is destroyed by the erase
  // below, before the imports are released.
  const Win16ModuleDefinition& def = *m.def;
  Descriptors().FreeRun(m.codeSelector, 1);
  // The data segment was locked to form the instance, and GlobalFree keeps a locked block, so it
  // is unlocked first.
  GlobalUnlock(m.dataSegment);
  GlobalFree(m.dataSegment);
  SetCodeOwner(m.codeSelector, nullptr);
  State().loaded.erase(m.instance);
  ReleaseImports(def);
}

HINSTANCE LoadByKey(const std::string& key) {
  // An already loaded module only gains a reference; its load routine does not run again.
  if (LoadedModule* m = FindLoadedByName(key)) {
    ++m->references;
    return m->instance;
  }
  auto it = State().registry.find(key);
  if (it == State().registry.end()) return 2;  // file not found
  const Win16ModuleDefinition& def = it->second;
  for (const char* const* imports = def.imports; imports && *imports; ++imports) {
    // Imports load depth first; a result below 32 is an error code and is passed back unchanged.
    HINSTANCE imported = LoadByKey(ModuleKey(*imports));
    if (imported < 32) {
      // Give back the imports loaded so far.
      for (const char* const* done = def.imports; done != imports; ++done)
        if (LoadedModule* import = FindLoadedByName(ModuleKey(*done))) FreeLibrary(import->instance);
      return imported;
    }
  }
  LoadedModule m;
  m.def = &def;
  m.references = 1;
  m.byOrdinal = OrdinalIndex(def);
  // At least 16 bytes even when heapSize is 0, because GlobalLock gives a null pointer for an
  // empty block and the instance comes from that lock.
  m.dataSegment = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::max<DWORD>(def.heapSize, 16));
  m.codeSelector = Descriptors().AllocateRun(1, SegmentKind::Code);
  if (!m.dataSegment || !m.codeSelector) {
    if (m.dataSegment) GlobalFree(m.dataSegment);
    if (m.codeSelector) Descriptors().FreeRun(m.codeSelector, 1);
    ReleaseImports(def);
    return 8;  // out of memory
  }
  // The instance handle is the selector of the locked data segment.
  m.instance = GlobalLock(m.dataSegment).sel();
  LoadedModule& loaded = State().loaded.emplace(m.instance, std::move(m)).first->second;
  SetCodeOwner(loaded.codeSelector, &loaded);
  if (def.libMain && !def.libMain(loaded.instance, loaded.instance, def.heapSize, NULLFP)) {
    // The load routine refused: undo the load without running WEP.
    Discard(loaded);
    return 20;
  }
  return loaded.instance;
}

std::string HexProc(FARPROC p) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", p.sel(), p.off());
  return text;
}

}  // namespace

void Win16RegisterModule(const Win16ModuleDefinition& module) {
  // emplace keeps the first registration of a key, so a later module with the same name is
  // ignored.
  State().registry.emplace(ModuleKey(module.moduleName), module);
}

HINSTANCE LoadLibrary(LPCSTR moduleName) { return LoadByKey(ModuleKey(FarString(moduleName, 260))); }

void FreeLibrary(HINSTANCE instance) {
  LoadedModule* m = FindLoaded(instance);
  // Only the release of the last reference runs WEP and discards the module; an unknown instance
  // is ignored.
  if (!m || --m->references != 0) return;
  if (m->def->wep) m->def->wep(0);
  Discard(*m);
}

HMODULE GetModuleHandle(LPCSTR moduleName) {
  LoadedModule* m = FindLoadedByName(ModuleKey(FarString(moduleName, 260)));
  return m ? m->instance : 0;
}

FARPROC GetProcAddress(HINSTANCE instance, LPCSTR nameOrOrdinal) {
  LoadedModule* m = FindLoaded(instance);
  if (!m) return FARPROC{};
  // A selector of 0 means the offset is an ordinal; otherwise the pointer names the export as text
  // of at most 256 bytes.
  const Win16Export* e = nameOrOrdinal.sel() == 0
                             ? FindExportByOrdinal(*m, nameOrOrdinal.off())
                             : FindExportByName(*m->def, FarString(nameOrOrdinal, 256));
  // The result has the module's code selector with the ordinal as its offset, which ResolveProc
  // turns back into the export.
  return e ? FARPROC(MAKELONG(e->ordinal, m->codeSelector)) : FARPROC{};
}

int GetModuleFileName(HINSTANCE instance, LPSTR buffer, int bufferMax) {
  LoadedModule* m = FindLoaded(instance);
  if (!m || bufferMax <= 0) return 0;
  // A folder with no ANSI form or too long for the program's path buffers
  // is given as its alias; a path that cannot be given at all fails.
  const std::optional<std::string> ansi = win16::AnsiPathFor(win16::ModuleDirectory() + "/" + m->def->fileName);
  if (!ansi) return 0;
  std::string path = *ansi;
  // Cut to bufferMax - 1 bytes so the terminating NUL fits; the returned length excludes it.
  path.resize(std::min<size_t>(path.size(), static_cast<size_t>(bufferMax - 1)));
  FarStoreString(buffer, path);
  return static_cast<int>(path.size());
}

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) {
  ModuleState& s = State();
  if (!s.thunkSelector) s.thunkSelector = Descriptors().AllocateRun(1, SegmentKind::Code);
  // Freed slots are reused before the table grows, and the offset is the slot index plus one, so
  // offset 0 is never handed out.
  auto slot = std::find(s.thunks.begin(), s.thunks.end(), FARPROC{});
  if (slot == s.thunks.end()) {
    // The cap keeps the largest offset, the slot index plus one, within 0xFFFE.
    if (s.thunks.size() >= 0xFFFE) win16::FatalError("out of procedure instances");
    s.thunks.push_back(proc);
    slot = s.thunks.end() - 1;
  } else {
    *slot = proc;
  }
  return FARPROC(MAKELONG(static_cast<WORD>(slot - s.thunks.begin() + 1), s.thunkSelector));
}

void FreeProcInstance(FARPROC proc) {
  ModuleState& s = State();
  // Pointers not made by MakeProcInstance, or with an offset out of range, are ignored.
  if (proc.sel() != s.thunkSelector || proc.off() == 0 || proc.off() > s.thunks.size()) return;
  s.thunks[proc.off() - 1] = FARPROC{};
}

const Win16Export* Win16FindExport(HINSTANCE instance, WORD ordinal) {
  LoadedModule* m = FindLoaded(instance);
  return m ? FindExportByOrdinal(*m, ordinal) : nullptr;
}

const Win16Resources* Win16ModuleResources(HINSTANCE instance) {
  LoadedModule* m = FindLoaded(instance);
  return m ? m->def->resources : nullptr;
}

const Win16DialogTemplate* Win16FindDialog(HINSTANCE instance, LPCSTR nameOrId) {
  const Win16Resources* res = Win16ModuleResources(instance);
  if (!res) return nullptr;
  WORD id = nameOrId.off();
  if (nameOrId.sel() != 0) {
    std::string name = FarString(nameOrId, 256);
    // Only "#" followed by digits is accepted as a name; any other name finds no dialog.
    if (name.size() < 2 || name[0] != '#' || name.find_first_not_of("0123456789", 1) != std::string::npos)
      return nullptr;
    // At most five digits are read, so "#123456" reads as 12345, and the cast wraps a value over
    // 65535: "#70000" becomes 4464.
    id = static_cast<WORD>(std::stoul(name.substr(1, 5)));
  }
  for (WORD i = 0; i < res->dialogCount; ++i)
    if (res->dialogs[i].id == id) return &res->dialogs[i];
  return nullptr;
}

namespace win16::detail {

const Win16Export& ResolveProc(FARPROC proc) {
  ModuleState& s = State();
  FARPROC target = proc;
  // A procedure instance is followed once to its target; a freed or out-of-range slot is fatal.
  if (proc.sel() && proc.sel() == s.thunkSelector) {
    if (proc.off() == 0 || proc.off() > s.thunks.size() || !s.thunks[proc.off() - 1])
      win16::FatalError("call through a freed procedure instance " + HexProc(proc));
    target = s.thunks[proc.off() - 1];
  }
  // The target must be a loaded module's code selector with an exported ordinal as offset, or the
  // call is fatal.
  LoadedModule* m = target.sel() ? FindLoadedByCode(target.sel()) : nullptr;
  const Win16Export* e = m ? FindExportByOrdinal(*m, target.off()) : nullptr;
  if (!e) win16::FatalError("call through an invalid code pointer " + HexProc(proc));
  return *e;
}

// A call whose type does not match the export's recorded signature ends the program.
void BadProcCall(FARPROC proc, const Win16Export& e, const std::type_info&) {
  win16::FatalError("call through " + HexProc(proc) + " to " + e.name + " with the wrong signature");
}

}  // namespace win16::detail
