// Window properties: 16-bit values under names compared without regard to
// case, as the platform's atoms compare them. An absent property reads 0.
#include <algorithm>

#include "user/user_state.h"
#include "win16/memory.h"
#include "win16/text.h"

namespace {

using win16::user::Property;
using win16::user::Window;

// The key under which a name is kept: upper-cased text, or "#n" for an atom
// given by number (selector 0), which is how the platform treats it.
std::string PropertyKey(LPCSTR name) {
  if (name.sel() == 0) return "#" + std::to_string(name.off());
  std::string key = FarString(name, 256);
  for (char& c : key) c = static_cast<char>(win16::text::AnsiToUpperChar(static_cast<unsigned char>(c)));
  return key;
}

std::vector<Property>::iterator FindProperty(Window& w, const std::string& key) {
  return std::find_if(w.props.begin(), w.props.end(), [&](const Property& p) { return p.key == key; });
}

}  // namespace

BOOL SetProp(HWND wnd, LPCSTR name, HANDLE value) {
  Window* w = win16::user::FindWindowRecord(wnd);
  if (!w || !name) return FALSE;
  const std::string key = PropertyKey(name);
  if (key.empty()) return FALSE;
  auto it = FindProperty(*w, key);
  if (it != w->props.end()) it->value = value;
  else w->props.push_back(Property{key, value});
  return TRUE;
}

HANDLE GetProp(HWND wnd, LPCSTR name) {
  Window* w = win16::user::FindWindowRecord(wnd);
  if (!w || !name) return 0;
  auto it = FindProperty(*w, PropertyKey(name));
  return it == w->props.end() ? 0 : it->value;
}

HANDLE RemoveProp(HWND wnd, LPCSTR name) {
  Window* w = win16::user::FindWindowRecord(wnd);
  if (!w || !name) return 0;
  auto it = FindProperty(*w, PropertyKey(name));
  if (it == w->props.end()) return 0;
  const HANDLE value = it->value;
  w->props.erase(it);
  return value;
}
