#pragma once

class MaskedEdit;

// A date field that offers the working year. Entered while it holds no date (empty, the bare mask
// "__/__/____" or the year's template) it takes the date mask and the template "__/__/" and the
// year, the caret on the day, so that only day and month are typed. A date it holds stays as it
// is when the field is entered or passed through, whoever put it there: the user, the window (a
// line chosen from a list, a proposed date), or a date typed in part or refused, to be corrected.
// A whole date is selected on entering unless a click puts the caret in it, as in every masked
// field, also when the program gives the field back (a date refused), so that the date typed again
// goes over the whole. A digit typed over the whole text selected (as after Tab) starts again from
// the year's template, and a field whose every place the user emptied (Delete or Backspace) shows
// the template again: it holds no date, and leaving it is leaving an untouched field. Lasts as
// long as the field.
void StartDateFromYearOnEntry(MaskedEdit* field);

// What entering such a field does, at once: for a field the window opens in, whose focus comes
// before any entry is noticed.
void StartDateFromYear(MaskedEdit* field);

// Empties such a field, mask and all, as it was before it was first entered.
void EmptyDateField(MaskedEdit* field);
