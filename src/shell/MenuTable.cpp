/*
 * Holds the whole menu bar as constant tables and answers lookups on them. Small constexpr
 * builders make the items, each menu is an array of items, and AllMenus ties the arrays to their
 * keys. A sub-menu item names the key of another entry of AllMenus, which FindMenu resolves; a
 * command is found by its own key through FindCommand, and CommandTargets and GuardMessage then
 * derive its windows and its refusal from the item. The returned pointers and spans refer to these
 * static tables, so they stay valid while the program runs.
 */
#include "shell/MenuTable.h"

#include <array>
#include <cstring>

namespace menu_table {

namespace {

// Has no key or caption; lookups pass over it by its kind.
constexpr Item Separator{ItemKind::Separator};
// Leaves the item's key empty: subMenu is the key of the menu to open, and must match an entry of
// AllMenus or FindMenu returns nullptr.
constexpr Item Sub(const char* caption, const char* subMenu) { return Item{ItemKind::SubMenu, caption, "", subMenu}; }
// The builders take the key before the caption, while Item holds the caption first. Both are plain
// strings, so the compiler does not notice when they are swapped.
constexpr Item Child(const char* key, const char* caption, const char* target)
{
    return Item{ItemKind::Command, caption, key, "", target, Guard::None, Shown::Child};
}
constexpr Item Modal(const char* key, const char* caption, const char* target)
{
    return Item{ItemKind::Command, caption, key, "", target, Guard::None, Shown::Modal};
}
// Works on a copy and changes the action alone: c8 keeps the target "REGBLX" and Shown::Child that
// Child gave it, and gains the hourglass.
constexpr Item WithAction(Item item, Action action)
{
    item.action = action;
    return item;
}
// Sets the guard and modal display together, so b2 needs the other windows closed first and then
// blocks the program until it ends.
constexpr Item Guarded(const char* key, const char* caption, const char* target)
{
    return Item{ItemKind::Command, caption, key, "", target, Guard::Standard, Shown::Modal};
}

// Written out in full because no builder sets Guard::OwnMessage. The keys "a1" and "a2" are also
// tested by name in GuardMessage, so renaming one here would give it the standard text.
constexpr Item Azienda[] = {
    Item{ItemKind::Command, "&Scelta azienda", "a1", "", "SCELTA", Guard::OwnMessage, Shown::Modal, Action::ChooseCompany},
    Separator,
    Item{ItemKind::Command, "&Nuova azienda", "a2", "", "APRIAZ", Guard::OwnMessage, Shown::Modal},
    Separator,
    Child("a3", "&Dati aziendali", "REGDATI"),
};

// Targets are spelled in mixed case, as "VMC" and "regxx"; CommandTargets hands them on unchanged,
// so the case is part of the name.
constexpr Item PrimaNota[] = {
    Child("b1", "&Visualizzazione", "VMC"),
    Sub("&Registrazione", "mbs1"),
    Guarded("b2", "R&evisione", "AMC"),
    Child("b3", "&Stampa", "STMC"),
    Child("b4", "S&tampa controllo", "STMC1"),
    Child("b5", "&Causali automatizzate", "regxx"),
    Child("b6", "Veri&fica", "VERPN"),
    Child("b7", "V&ariazione riferimento partita", "VARRIFP"),
    Guarded("b8", "A&nnullamento singola registrazione", "annsr"),
};

constexpr Item PrimaNotaRegistrazione[] = {
    Child("sb1", "Movimento &generico", "MCMG"),
    Child("sb2", "Fattura &vendita", "mcfv"),
    Child("sb3", "Fattura &acquisto", "MCFA"),
    Child("sb4", "&Corrispettivo", "mcco"),
    Child("sb5", "Nota c&redito cliente", "mccv"),
    Child("sb6", "Nota cr&edito fornitore", "mcca"),
    Child("sb7", "&Incasso fattura", "MCIF"),
    Child("sb8", "&Pagamento fattura", "MCPF"),
    Child("sb9", "Ca&usali automatizzate", "MCXX"),
    Child("sb10", "Inca&sso acconto", "MCIFAC"),
    Child("sb11", "Pagame&nto acconto", "MCPFAC"),
    Child("sb12", "Fattura vendita con Iva ad esigibilità &differita", "mcfv5"),
    Child("sb13", "Incasso fattura con Iva ad esigi&bilità differita", "MCIF5"),
};

// c12 opens the same "ZPWRITE" as v4 but with a step run beforehand, so a target alone does not
// tell which command was chosen.
constexpr Item Contabilita[] = {
    Child("c1", "&Visualizzazione scheda", "visched"),
    Child("c2", "&Stampa scheda", "STSCHED"),
    Child("c3", "V&isualizz. estratto conto", "vec"),
    Child("c4", "S&tampa estratto conto", "STEC"),
    Child("c5", "Stampa &bilancio", "BIL"),
    Child("c6", "&Giornale contabilità", "STGC"),
    Child("c7", "&Progressivi contabili", "PROGRES"),
    WithAction(Child("c8", "&Registraz. schema bilancio", "REGBLX"), Action::ShowUnderHourglass),
    WithAction(Child("c9", "Bi&lancio personalizzato", "BILXX"), Action::ShowUnderHourglass),
    Child("c10", "Bilancio pr&evisionale", "BIL2"),
    Child("c11", "Registra&z. dati bil. prev.", "REGBP"),
    WithAction(Child("c12", "N&ota integrativa", "ZPWRITE"), Action::PreparedWindow),
    Sub("Beni a&mmortizzabili", "mcs1"),
    Sub("Rite&nute d'acconto", "mcs2"),
};

// The two sub-menus under Contabilità share one series of keys: sc1 to sc11 here, sc12 to sc16 in
// the next table. A new item in either needs a key unused in both, since FindCommand stops at the
// first match.
constexpr Item BeniAmmortizzabili[] = {
    Child("sc1", "&Registrazione", "REGBENE"),
    Child("sc2", "&Variazione", "VARBENE"),
    Child("sc3", "V&isualizzazione", "VISBENE"),
    Guarded("sc4", "&Annullamento", "ANNBENE"),
    Child("sc5", "&Stampa schede", "STABENE"),
    Child("sc6", "A&mmortamento", "AMMBENE"),
    Child("sc7", "Annullament&o ammortamento", "ANNAMM"),
    Child("sc8", "&Riepilogo", "RIEPBENE"),
    Child("sc9", "&Elenco", "ELENBENE"),
    Child("sc10", "&Piano amm. manuale", "PIANOBENE"),
    Child("sc11", "&Dismissione", "DIMISBENE"),
};

constexpr Item RitenuteAcconto[] = {
    Child("sc12", "&Registrazione", "REGRA"),
    Child("sc13", "&Visualizzazione registrazioni", "VISRA"),
    Child("sc14", "R&iepilogo", "STARA"),
    Child("sc15", "&Stampa certificazioni", "STARA2"),
    Guarded("sc16", "&Annullamento registrazioni", "ANNRA"),
};

constexpr Item PianoConti[] = {
    Child("d1", "&Registrazione", "RPC"),
    Child("d2", "&Variazione", "VARPC"),
    Child("d3", "V&isualizzazione", "VISPC"),
    Guarded("d4", "&Annullamento", "anpc"),
    Child("d5", "&Stampa", "STPC"),
    Guarded("d6", "Ric&ostruzione progressivi", "RICO"),
    Child("d7", "S&ottoconti più usati", "REGFACIL"),
    Child("d8", "Ric&erca cliente/fornitore", "TROVA"),
    Child("d9", "&Lista piano dei conti", "LISTAPC"),
};

// The keys jump from e12 to e15 because e13 and e14 are taken by the Hidden table.
constexpr Item Iva[] = {
    Guarded("e1", "&Registrazione tabella", "rtiva"),
    Child("e2", "&Visualizzazione tabella", "vistiva"),
    Child("e3", "R&egistro iva vendite", "STRIV"),
    Child("e4", "Re&gistro iva acquisti", "STRIA"),
    Child("e5", "Registr&o iva corrispettivi", "STRIC"),
    Child("e6", "&Liquidazione", "LIQIVA"),
    Modal("e7", "L&iquidazione annuale", "LIQIVA1"),
    Child("e8", "Li&quidazione singolo registro", "LIQIVASR"),
    Child("e9", "&Situazione iva", "VIVA"),
    Child("e10", "Sit&uazione iva ad esigibilità differita", "VISIVAS"),
    Child("e11", "Rie&pilogo corrispettivi", "RIEPCORR"),
    Child("e12", "Registra&z. credito anno prec.", "REGCRED"),
    Child("e15", "Registrazione &manuale", "RMIVA"),
    Child("e16", "A&nnullamento registrazione", "ANNRIVA"),
    Guarded("e17", "Variazione sal&do liquidazione", "varsi"),
    Child("e18", "Reg. manuale solo dell'iva ad esigibilità di&fferita", "RMIVA5"),
    Child("e19", "Annullamento solo dell'Iva ad esigibilità differita", "ANNRIVA2"),
};

constexpr Item Scadenzari[] = {
    Child("f1", "&Registrazione", "REGSCA"),
    Child("f2", "&Variazione", "VARSCA"),
    Child("f3", "V&isualizzazione", "VISSCA"),
    Child("f4", "&Stampa", "STSCAD"),
};

constexpr Item Clienti[] = {
    WithAction(Child("g1", "&Visualizzazione", "VISCLI"), Action::PreparedWindow),
    Child("g2", "&Registrazione", "RCLIENTE"),
    WithAction(Child("g3", "V&ariazione", "VARCLI"), Action::PreparedWindow),
    Child("g4", "&Stampa parametrica", "sps"),
};

constexpr Item Fornitori[] = {
    Child("h1", "&Visualizzazione", "visforn"),
    Child("h2", "&Registrazione", "regforn"),
    Child("h3", "V&ariazione", "VARFORN"),
    Child("h4", "&Stampa parametrica", "spsforn"),
};

// For v2 and v6 the action decides the windows, and CommandTargets does not look at the target
// given here. v13 is written out in full because no builder makes a Shown::Free item.
constexpr Item Varie[] = {
    Child("v1", "&Agenda", "AGENDA"),
    WithAction(Child("v2", "C&ondizioni pagamento", "REGPAG"), Action::PaymentTerms),
    Child("v3", "&Etichette", "ETIC"),
    Child("v4", "Zelpa&Write", "ZPWRITE"),
    Child("v5", "&Foglio elettronico", "Foglio"),
    WithAction(Child("v6", "No&tes", "NOTES"), Action::Notes),
    Child("v7", "N&umerazione fogli", "NUMERAZ"),
    Child("v8", "&Parametri", "Parges"),
    Child("v9", "Rubri&ca", "RUBRICA"),
    Sub("&Gestione fine/inizio anno", "mvs1"),
    Separator,
    Modal("v10", "&Registrazione immagine", "SCANN"),
    Child("v11", "&Visualizz. immagine", "SCANN1"),
    Separator,
    Guarded("v12", "Cambio pass&word", "PASSW"),
    Separator,
    Item{ItemKind::Command, "Cop&ia archivi", "v13", "", "copiapc", Guard::None, Shown::Free},
    Guarded("v14", "Ca&ncellazione archivi", "cancella"),
    Guarded("v15", "&Duplica archivi", "DUPLICA"),
    Separator,
    Guarded("v16", "&Backup archivi", "BACK1"),
    Guarded("v17", "&Ripristino archivi", "BACK2"),
    Separator,
    Guarded("v18", "Ricos&truzione indici", "VALL2"),
};

constexpr Item FineInizioAnno[] = {
    Guarded("sv1", "&Apertura archivi nuovo anno", "APANNO"),
    Guarded("sv2", "A&ggiornamento saldi iniziali", "agg"),
    Guarded("sv3", "&Chiusura conti economici", "CHE"),
    Guarded("sv4", "C&hiusura conti patrimoniali", "CHP"),
    Guarded("sv5", "&Trasferimento partite aperte", "TRAPA"),
    Guarded("sv6", "&Bilancio apertura conti patrimoniali", "BAP"),
};

constexpr Item Help[] = {
    Modal("z1", "Guida - Informazioni su ...", "ABOUT"),
    Separator,
    Child("z1a", "Informazioni su Gralbo Buste Paga", "INFO1"),
};

// Captions are empty as no menu shows these. "a4" has neither target nor display, being carried
// out through its action; the other three are ordinary child windows.
constexpr Item Hidden[] = {
    Item{ItemKind::Command, "", "a4", "", "", Guard::None, Shown::None, Action::Exit},
    Child("e13", "", "elc"),
    Child("e14", "", "ELENCO"),
    Child("z1b", "", "INFO2"),
};

// The size must follow the number of entries: one too few fails to compile, while one too many
// leaves a menu with null pointers, which onBar would dereference. Each span takes its length from
// its array, so adding an item to a menu needs no change here. An empty caption keeps a sub-menu
// off the bar.
const std::array<Menu, 14> AllMenus = {{
    {"ma", "Azienda", Azienda},
    {"mb", "Prima nota", PrimaNota},
    {"mbs1", "", PrimaNotaRegistrazione},
    {"mc", "Contabilità", Contabilita},
    {"mcs1", "", BeniAmmortizzabili},
    {"mcs2", "", RitenuteAcconto},
    {"md", "Piano conti", PianoConti},
    {"me", "Iva", Iva},
    {"mf", "Scadenzari", Scadenzari},
    {"mg", "Clienti", Clienti},
    {"mh", "Fornitori", Fornitori},
    {"mv", "Varie", Varie},
    {"mvs1", "", FineInizioAnno},
    {"mz", "?", Help},
}};

} // namespace

std::span<const Menu> Menus()
{
    return AllMenus;
}

// Finds sub-menus as well as menus of the bar. The comparison minds case, and an unknown or empty
// key gives nullptr.
const Menu* FindMenu(const QString& key)
{
    for (const Menu& menu : AllMenus) {
        if (key == QLatin1String(menu.key))
            return &menu;
    }
    return nullptr;
}

std::span<const Item> HiddenCommands()
{
    return Hidden;
}

const Item* FindCommand(const QString& key)
{
    // Converted once, before the search; comparing a QByteArray with a C string compares the
    // characters, not the pointers.
    const QByteArray wanted = key.toUtf8();
    // The kind is tested too because separators and sub-menu items have an empty key: without it
    // an empty `key` would return the first separator.
    auto matches = [&](const Item& item) { return item.kind == ItemKind::Command && wanted == item.key; };
    for (const Menu& menu : AllMenus) {
        for (const Item& item : menu.items) {
            if (matches(item))
                return &item;
        }
    }
    // Searched after the menus, so a key present in both would give the menu's item. "e13", for
    // example, passes through all the menus and is found here.
    for (const Item& item : Hidden) {
        if (matches(item))
            return &item;
    }
    return nullptr;
}

QStringList CommandTargets(const Item& command)
{
    // Both pairs are tested before the plain target: v2 carries "REGPAG" as its target and would
    // otherwise report that window alone.
    if (command.action == Action::PaymentTerms)
        return {QStringLiteral("REGPAG"), QStringLiteral("REGPAG2")};
    if (command.action == Action::Notes)
        return {QStringLiteral("NOTES"), QStringLiteral("NOTES2")};
    // An empty target means a command without a window, as "a4", and gives an empty list.
    if (*command.target == '\0')
        return {};
    return {QString::fromUtf8(command.target)};
}

// Goes by the key and does not look at the guard, so an unguarded command gets the standard text
// too: whether to refuse is for the caller to decide. The texts of "a1" and "a2" differ only in
// the final full stop.
QString GuardMessage(const Item& command)
{
    if (std::strcmp(command.key, "a1") == 0)
        return QStringLiteral("Tutte le finestre devono essere chiuse.");
    if (std::strcmp(command.key, "a2") == 0)
        return QStringLiteral("Tutte le finestre devono essere chiuse");
    return QStringLiteral("Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta");
}

} // namespace menu_table
