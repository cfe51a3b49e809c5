// ERRORHANDLER: the one way the library tells the user of a failure.
#include "frame/instance.h"
#include "frame/resource_ids.h"
#include "host/imports.h"
#include "win16/windows.h"
#include "zidivir2/zidivir2.h"

namespace {

struct ErrorMessage {
  WORD code;
  UINT stringId;
};

// Ends with a closing pair whose string number is 0.
constexpr ErrorMessage kErrorMessages[] = {
    {1, IDS_ERROR_DAMAGED}, {2, IDS_ERROR_MEMORY},    {3, IDS_ERROR_READ},
    {4, IDS_ERROR_WRITE},   {5, IDS_ERROR_LISTBOXES}, {6, IDS_ERROR_DELETIONS_NOT_WRITTEN},
    {0, 0},
};

constexpr int kTextBufferSize = 256;
constexpr UINT kErrorBoxStyle = MB_ICONINFORMATION | MB_OK;

// An unknown code, 0 included, shows the first pair's text.
const ErrorMessage& FindErrorMessage(WORD code) {
  const ErrorMessage* pair = kErrorMessages;
  while (pair->stringId != 0 && pair->code != code) ++pair;
  return pair->code == 0 ? kErrorMessages[0] : *pair;
}

}  // namespace

INT ERRORHANDLER(HWND owner, WORD code) {
  const ErrorMessage& message = FindErrorMessage(code);
  char caption[kTextBufferSize] = {};
  char text[kTextBufferSize] = {};
  MappedBuffer captionBuffer(caption, sizeof caption);
  MappedBuffer textBuffer(text, sizeof text);
  LoadString(LibraryInstance(), IDS_CAPTION, captionBuffer, kTextBufferSize);
  LoadString(LibraryInstance(), message.stringId, textBuffer, kTextBufferSize);
  return MsgBox(owner, textBuffer, captionBuffer, kErrorBoxStyle, 0, 0, 0, 0);
}
