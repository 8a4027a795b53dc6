/*
 * Carries the typed data between PartyData and the stored account, member by member in both
 * directions. PutPartyData leaves the other members of the record alone, so it can be laid over an
 * account just read without losing its progressives. The tagged names are not updated by it:
 * TagPartyName has to run after the name is put.
 */
#include "parties/PartyData.h"

#include "core/records/AccountRecord.h"

void PutPartyData(PartyKind kind, const PartyData& data, AccountRecord& account)
{
    account.Name = data.name;
    account.NameLine2 = data.nameLine2;
    account.Address = data.address;
    account.Town = data.town;
    account.Province = data.province;
    account.PostalCode = data.postalCode;
    account.VatNumber = data.vatNumber;
    account.TaxCode = data.taxCode;
    account.Telephone = data.telephone;
    account.Fax = data.fax;
    account.MobilePhone = data.mobilePhone;
    account.Email = data.email;
    account.PaymentTerms = data.paymentTerms;
    account.OpeningBalance = data.openingBalance;
    account.Notes = data.notes;
    // A customer's account keeps whatever birth data it already held, although PartyDataOf reads
    // those members for both kinds.
    if (kind == PartyKind::Supplier) {
        account.BirthDate = data.birthDate;
        account.BirthTown = data.birthTown;
        account.BirthProvince = data.birthProvince;
    }
}

PartyData PartyDataOf(const AccountRecord& account)
{
    PartyData data;
    data.name = account.Name;
    data.nameLine2 = account.NameLine2;
    data.address = account.Address;
    data.town = account.Town;
    data.province = account.Province;
    data.postalCode = account.PostalCode;
    data.vatNumber = account.VatNumber;
    data.taxCode = account.TaxCode;
    data.telephone = account.Telephone;
    data.fax = account.Fax;
    data.mobilePhone = account.MobilePhone;
    data.email = account.Email;
    data.paymentTerms = account.PaymentTerms;
    data.openingBalance = account.OpeningBalance;
    data.notes = account.Notes;
    data.birthDate = account.BirthDate;
    data.birthTown = account.BirthTown;
    data.birthProvince = account.BirthProvince;
    return data;
}

void TagPartyName(PartyKind kind, AccountRecord& account)
{
    // A customer "Bar Centrale" gets "cBar Centrale" and "cfBar Centrale"; a supplier's first tag
    // starts with "f", while the second is the same for both kinds.
    account.TypeTaggedName = TraitsOf(kind).level + account.Name;
    account.GroupTaggedName = QStringLiteral("cf") + account.Name;
}
