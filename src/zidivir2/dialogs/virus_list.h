// The Virus List dialog's own routines and its commands, shared between the
// dialog procedure and the files that carry them.
#pragma once

#include "zidivir2/zidivir2.h"

void InitVirusListDialog(HWND dlg, LPVOID params);
void CreateCategoryListBox(HWND dlg, WORD category);
void ShowDisplayedCount(HWND dlg, WORD count);
void ChangeCategory(HWND dlg);
void DeleteCommand(HWND dlg);
void InfoCommand(HWND dlg);
void PrintVirusListCommand(HWND dlg);

// The dialog's record, its caller's parameter block and the table.
inline FARPTR VirusListRecord(HWND dlg) { return QOR_GETPTR(dlg); }
inline FARPTR VirusListParamsOf(HWND dlg) { return FARPTR(LP_GET(dlg)); }
inline FARPTR VirusTableOf(FARPTR record) { return FARPTR(FarPeekD(record + QorDlgRec::virusTable)); }

// Unlocks and frees the table the record holds, and forgets it.
void FreeVirusTable(FARPTR record);
// Gives a list box the infects column's tab stop.
void SetInfectsTabStop(HWND listBox);
