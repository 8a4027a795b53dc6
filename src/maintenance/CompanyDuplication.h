#pragma once

#include "company/NewCompany.h"

#include <QString>
#include <functional>

// Creates the company `name` as a copy of the chosen company: its own archives and those of the
// chosen year, data and balances alike, under a free code given as a new company's (NewCompany.h:
// its lock, limit and order of codes, CreateCompanyBy). The copy keeps the company's password; address, town and
// VAT number are left empty. Each records file is copied through the engine as one consistent
// picture, the year's while no copy posts in it, into a folder aside; the copies are moved into
// place and the company's record is written last. An archive the company never made is left out.
//
// The refusals show their message; a duplication that fails has its failure reported, then
// "La duplicazione non è stata effettuata", and leaves no company and no file. The chosen company
// stays chosen, its archives open and its record in the company list's read record. `step` as
// CreateNewCompany's.
NewCompanyOutcome DuplicateChosenCompany(const QString& name, const std::function<void()>& step = {});
