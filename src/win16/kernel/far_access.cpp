// Checked access through far pointers, huge pointer arithmetic, and far
// pointers for host buffers.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "kernel/descriptors.h"
#include "kernel/far_views.h"
#include "win16/memory.h"
#include "win16/runtime.h"

using namespace win16::detail;

namespace {

constexpr DWORD kTile = 0x10000;

// The fault of an access at p that does not fit: at the offset itself, or
// at the limit when the access starts inside the segment and runs past it.
[[noreturn]] void Fault(FARPTR p) {
  Descriptor* d = Descriptors().Find(p.sel());
  if (!d || d->kind != SegmentKind::Data) win16::GeneralProtectionFault(p.sel(), p.off());
  win16::GeneralProtectionFault(p.sel(), static_cast<WORD>(std::max<DWORD>(p.off(), d->limit)));
}

// The host address of [p, p + count), or a protection fault.
inline BYTE* Resolve(FARPTR p, DWORD count) {
  if (BYTE* host = DataSpanOrNull(p, count)) return host;
  Fault(p);
}

// Huge copies step tile by tile; each piece is checked like a far access.
template <class Step>
void ForEachTilePiece(FARPTR p, DWORD count, Step step) {
  DWORD done = 0;
  while (done < count) {
    DWORD piece = std::min<DWORD>(count - done, kTile - p.off());
    step(Resolve(p, piece), done, piece);
    done += piece;
    p = HugeOffset(p, piece);
  }
}

// memchr for a NUL. Most texts are short (a line end, a virus name: sorting
// measures two for every compare), so their first bytes are looked at eight
// at a time, which costs less than setting up the vector search and does
// not branch on every byte.
const void* FindNul(const BYTE* start, DWORD scan) {
  constexpr DWORD kShort = 32;
  constexpr uint64_t kLows = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  const DWORD quick = std::min(scan, kShort) & ~DWORD{7};
  for (DWORD i = 0; i < quick; i += 8) {
    uint64_t word;
    std::memcpy(&word, start + i, sizeof word);
    // The lowest flagged byte is the first zero byte (little-endian).
    const uint64_t zeros = (word - kLows) & ~word & kHighs;
    if (zeros) return start + i + (std::countr_zero(zeros) >> 3);
  }
  return scan > quick ? std::memchr(start + quick, 0, scan - quick) : nullptr;
}

std::unordered_map<WORD, WORD>& MappedRuns() {
  static std::unordered_map<WORD, WORD> runs;
  return runs;
}

}  // namespace

FARPTR HugeOffset(FARPTR base, DWORD delta) {
  DWORD linear = DWORD{base.off()} + delta;
  WORD sel = static_cast<WORD>(base.sel() + (linear >> 16) * __AHINCR);
  return MAKELP(sel, static_cast<WORD>(linear & 0xFFFF));
}

BYTE FarPeekB(FARPTR p) { return *Resolve(p, 1); }
WORD FarPeekW(FARPTR p) {
  const BYTE* b = Resolve(p, 2);
  return static_cast<WORD>(b[0] | (b[1] << 8));
}
DWORD FarPeekD(FARPTR p) {
  const BYTE* b = Resolve(p, 4);
  return DWORD{b[0]} | (DWORD{b[1]} << 8) | (DWORD{b[2]} << 16) | (DWORD{b[3]} << 24);
}
void FarPokeB(FARPTR p, BYTE v) { *Resolve(p, 1) = v; }
void FarPokeW(FARPTR p, WORD v) {
  BYTE* b = Resolve(p, 2);
  b[0] = LOBYTE(v);
  b[1] = HIBYTE(v);
}
void FarPokeD(FARPTR p, DWORD v) {
  BYTE* b = Resolve(p, 4);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<BYTE>(v >> (8 * i));
}

void FarRead(FARPTR src, void* dst, DWORD count) {
  if (count) std::memmove(dst, Resolve(src, count), count);
}
void FarWrite(FARPTR dst, const void* src, DWORD count) {
  if (count) std::memmove(Resolve(dst, count), src, count);
}
void FarFill(FARPTR dst, BYTE value, DWORD count) {
  if (count) std::memset(Resolve(dst, count), value, count);
}

void HugeRead(FARPTR src, void* dst, DWORD count) {
  ForEachTilePiece(src, count, [dst](BYTE* host, DWORD done, DWORD piece) {
    std::memmove(static_cast<BYTE*>(dst) + done, host, piece);
  });
}
void HugeWrite(FARPTR dst, const void* src, DWORD count) {
  ForEachTilePiece(dst, count, [src](BYTE* host, DWORD done, DWORD piece) {
    std::memmove(host, static_cast<const BYTE*>(src) + done, piece);
  });
}

BYTE* FarSpan(FARPTR p, DWORD count) { return Resolve(p, count); }

namespace win16::detail {

std::string_view FarStringView(FARPTR p, DWORD max) {
  Descriptor* d = Descriptors().Find(p.sel());
  if (!d || d->kind != SegmentKind::Data || p.off() > d->limit)
    win16::GeneralProtectionFault(p.sel(), p.off());
  const char* start = reinterpret_cast<const char*>(d->base + p.off());
  DWORD room = d->limit - p.off();
  DWORD scan = std::min(room, max);
  const void* nul = FindNul(reinterpret_cast<const BYTE*>(start), scan);
  if (nul) return std::string_view(start, static_cast<size_t>(static_cast<const char*>(nul) - start));
  if (scan == max) return std::string_view(start, scan);
  win16::GeneralProtectionFault(p.sel(), static_cast<WORD>(std::min<DWORD>(d->limit, 0xFFFF)));
}

}  // namespace win16::detail

std::string FarString(FARPTR p, DWORD max) { return std::string(FarStringView(p, max)); }

void FarStoreString(FARPTR p, const std::string& text) {
  BYTE* b = Resolve(p, static_cast<DWORD>(text.size()) + 1);
  std::memcpy(b, text.data(), text.size());
  b[text.size()] = 0;
}

FARPTR MapLS(void* host, DWORD bytes) {
  if (!host) return NULLFP;
  WORD tiles = static_cast<WORD>(bytes == 0 ? 1 : (bytes + kTile - 1) / kTile);
  WORD first = Descriptors().AllocateRun(tiles, SegmentKind::Data);
  if (!first) win16::FatalError("out of selectors for MapLS");
  for (WORD t = 0; t < tiles; ++t) {
    Descriptor* d = Descriptors().Find(static_cast<WORD>(first + t * __AHINCR));
    d->base = static_cast<BYTE*>(host) + DWORD{t} * kTile;
    d->limit = std::min(kTile, bytes - std::min(bytes, DWORD{t} * kTile));
    d->tileIndex = t;
  }
  MappedRuns()[first] = tiles;
  return MAKELP(first, 0);
}

void UnMapLS(FARPTR p) {
  auto it = MappedRuns().find(p.sel());
  if (it == MappedRuns().end()) return;
  Descriptors().FreeRun(it->first, it->second);
  MappedRuns().erase(it);
}

void* MapSL(FARPTR p) {
  Descriptor* d = Descriptors().Find(p.sel());
  if (!d || d->kind != SegmentKind::Data || p.off() > d->limit)
    win16::GeneralProtectionFault(p.sel(), p.off());
  return d->base + p.off();
}
