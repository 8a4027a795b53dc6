/*
 * Supplies the window of the yearly lists with its column titles, help page and path caption, and
 * with the VAT codes it offers. The titles, widths and help text are constants handed out by
 * reference, so callers share one copy. The caption and the codes are worked out anew at each
 * call: the caption from the tax code and year passed in, the codes from the VAT table through one
 * read for each row.
 */
#include "lists/AnnualListTexts.h"

#include "lists/TelematicListFile.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"

namespace {

// Nine columns in the order of a customer row's cells: three for the name and its numbers, the
// five amounts from FirstAmountCell on, and the empty last cell. Titles and cells are matched by
// position alone, so a column moved here must move in the rows too.
const std::vector<ListColumn> CustomerColumns{
    {"Nominativo", 240}, {"P.IVA", 100}, {"C.F.", 130}, {"Operaz. imponibili", 140}, {"Imposta afferente", 130},
    {"Operazioni non imponibili", 180}, {"Operazioni esenti", 130}, {"Operaz. imponibili con IVA non esposta in fattura", 300},
    {"", 30}};
// Ten columns, as suppliers have a sixth amount: the taxable operations with VAT included stand at
// cell 5. The amounts after it therefore lie one cell further on than in the customer list; the
// exempt ones are cell 6 for customers and cell 7 for suppliers.
const std::vector<ListColumn> SupplierColumns{
    {"Nominativo", 240}, {"P.IVA", 100}, {"C.F.", 130}, {"Operaz. imponibili", 140}, {"Imposta afferente", 130},
    {"Operazioni imponibili comprensive dell'imposta afferente", 300}, {"Operazioni non imponibili", 180},
    {"Operazioni esenti", 130}, {"Operaz. imponibili con IVA non esposta in fattura", 300}, {"", 30}};

// Where the reads of the VAT table are reported.
constexpr int VatTableReadPosition = 1264;

} // namespace

const std::vector<ListColumn>& AnnualListColumns(AnnualListKind kind)
{
    // The reference is to a constant of this file, so it stays valid for the whole run and the
    // caller must not expect a copy of its own.
    return kind == AnnualListKind::Customers ? CustomerColumns : SupplierColumns;
}

const QString& AnnualListHelpText()
{
    // Built at the first call and kept from then on. The literals are UTF-16, so the accented
    // letters do not depend on the code page of the system, and the compiler joins them into one
    // text that fromUtf16 reads up to its closing zero.
    static const QString text = QString::fromUtf16(
        u"La procedura genera il file per la trasmissione telematica dell'elenco clienti e fornitori,\r\n"
        u"secondo le specifiche tecniche rilasciate dall'agenzia delle entrate.\r\n"
        u"La procedura compila l'elenco leggendo le registrazioni effettuate nel registro iva vendite\r\n"
        u"ed iva acquisti. La suddivisione degli importi è effettuata tramite il codice iva utilizzato\r\n"
        u"nelle registrazioni. Il programma non è in grado di verificare la congruenza delle\r\n"
        u"registrazioni; di verificare se è stato utilizzato un codice iva errato; di risolvere\r\n"
        u"particolari situazioni in particolare a registrazioni riferite ad anni precedenti rispetto\r\n"
        u"a quello di riferimento. L'utente può inserire manualmente i dati nell'elenco ed eliminare\r\n"
        u"i nominativi dall'elenco.\r\n"
        u"L'UTENTE E' TENUTO A CONTROLLARE L'ESATTEZZA E LA CORRISPONDENZA DEI DATI.\r\n"
        u"\r\n"
        u"I dati che non sono richiesti per l'anno 2006 e 2007 non sono inclusi nell'elenco clienti\r\n"
        u"e fornitori. Il codice fiscale, non obbligatorio per l'anno 2006 e 2007, può essere inserito\r\n"
        u"oppure omesso secondo la scelta effettuata.\r\n"
        u"\r\n"
        u"La procedura da seguire è la seguente:\r\n"
        u"1) Inserire i dati completi del contribuente. Nel caso la dichiarazione viene presentata da\r\n"
        u"   un soggetto diverso dal contribuente, si deve compilare anche la parte relativa \r\n"
        u"   all'impegno alla trasmissione telematica\r\n"
        u"2) Selezionare tutti i codici iva utilizzati e suddivisi per il tipo di operazione. \r\n"
        u"   E' importante selezionare tutti i codici utilizzati. Le registrazioni effettuate con\r\n"
        u"   codici che non sono stati selezionati non saranno inserite nell'elenco.\r\n"
        u"3) Caricare i dati dei clienti. Tutti i dati che saranno inseriti nell'elenco sono riportati\r\n"
        u"   a video nella griglia. L'utente deve controllare l'esatta corrispondenza dei dati.\r\n"
        u"   Cliccando due volte su un nominativo vengono visualizzate le registrazioni corrispondenti.\r\n"
        u"   E' possibile eliminare un cliente o inserirlo manualmente nell'elenco. Se vengono inseriti\r\n"
        u"   o cancellati clienti e successivamenti di caricano di nuovo i dati, le variazioni \r\n"
        u"   effettuate saranno annullate.\r\n"
        u"4) Caricare i dati dei fornitori. Tutti i dati che saranno inseriti nell'elenco sono\r\n"
        u"   riportati a video nella griglia. L'utente deve controllare l'esatta corrispondenza\r\n"
        u"   dei dati.\r\n"
        u"   Cliccando due volte su un nominativo vengono visualizzate le registrazioni corrispondenti.\r\n"
        u"   Riguardo l'elenco fornitori, nell'elenco delle fatture sono incluse anche quelle\r\n"
        u"   registrate nell'anno successivo all'anno di riferimento ed emesse nell'anno di\r\n"
        u"   riferimento. E' possibile eliminare un fornitore o inserirlo manualmente nell'elenco.\r\n"
        u"   Se vengono inseriti o cancellati clienti e successivamenti di caricano di nuovo i dati,\r\n"
        u"   le variazioni effettuate saranno annullate.\r\n"
        u"5) Controllare la corrispondenza di tutti i dati.\r\n"
        u"6) Generare il file. Il file viene salvato nel percorso indicato. Il nome del file è composto\r\n"
        u"   dal codice fiscale + l'anno di riferimento. Nel caso di nuova generazione il file si\r\n"
        u"   sovrascrive al precedente.\r\n"
        u"\r\n"
        u"Con il pulsante Salva è possibile salvare i dati inseriti e caricati, così come si presentano\r\n"
        u"a video. Con il pulsante Apri è possibile caricare i dati precedentemente salvati.\r\n"
        u"Il salvataggio dei dati NON corrisponde alla generazione del file da trasmettere.\r\n");
    return text;
}

QString AnnualListFilePathLabel(const QString& taxCode, const QString& year)
{
    // The path comes whole from TelematicListFilePath, so a change of folder or file name there
    // shows in the caption without any change here.
    return QStringLiteral("Il file sarà salvato nella cartella: ") + TelematicListFilePath(taxCode, year);
}

OfferedVatCodes ReadOfferedVatCodes()
{
    OfferedVatCodes offered;
    QString indexKey, primaryKey;
    for (int k = 0; k <= 24; ++k) {
        // The first row's key is a single "0", while the others are padded to two digits: 7 gives
        // "07" and 24 gives "24". Padding row 0 as well would ask for "00", a different key.
        const QString key = k == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        // Declared inside the loop so that each read starts from a fresh record and no field is
        // carried over from the row before.
        VatCodeRecord row;
        const std::int16_t status = VmxGet(VatCodeArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, row);
        // Every read is reported, as the table always holds its 25 rows; a row not read offers nothing.
        ArchiveCall(CallSite(ArchiveOperation::Read, ArchiveDefs::VatCodeArchive, VatTableReadPosition), status);
        // Slot k belongs to row k, so a row that was not read leaves a gap and does not move the
        // later codes forward.
        if (status == ArchiveStatus::Ok)
            offered[std::size_t(k)] = row.Code;
    }
    return offered;
}
