// The help the build puts beside the program: there, and naming the menus as the menu bar names them.
#include "shell/MenuTable.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace menu_table;

namespace {

const QString HelpPath = QStringLiteral(ZELPA_TOOLS_DIR "/zelpa.html");
const QString Step = QStringLiteral(" › ");

QString withoutAccessLetter(const char* caption)
{
    return QString::fromUtf8(caption).remove(u'&');
}

// Every menu and command key with its path as the user follows it: "Prima nota › Registrazione ›
// Fattura vendita".
void addPaths(const Menu& menu, const QString& path, QHash<QString, QString>& paths)
{
    for (const Item& item : menu.items) {
        if (item.kind == ItemKind::Command)
            paths.insert(QString::fromUtf8(item.key), path + Step + withoutAccessLetter(item.caption));
        else if (item.kind == ItemKind::SubMenu)
            addPaths(*FindMenu(QString::fromUtf8(item.subMenu)), path + Step + withoutAccessLetter(item.caption), paths);
    }
}

QHash<QString, QString> menuPaths()
{
    QHash<QString, QString> paths;
    for (const Menu& menu : Menus()) {
        if (!menu.onBar())
            continue;
        paths.insert(QString::fromUtf8(menu.key), QString::fromUtf8(menu.caption));
        addPaths(menu, QString::fromUtf8(menu.caption), paths);
    }
    return paths;
}

struct NamedEntry {
    QString key;
    QString text;
};

// The entries the help marks as menu entries: <span class="voce" data-key="sb2">...</span>.
std::vector<NamedEntry> namedEntries(const QString& html)
{
    static const QRegularExpression entry(QStringLiteral(R"re(<span class="voce" data-key="([^"]*)">([^<]*)</span>)re"));
    std::vector<NamedEntry> entries;
    for (const QRegularExpressionMatch& match : entry.globalMatch(html))
        entries.push_back({match.captured(1), match.captured(2)});
    return entries;
}

QString readHelp()
{
    QFile file(HelpPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

TEST(HelpFile, IsInstalledBesideTheProgramAsAnItalianPage)
{
    const QString html = readHelp();
    ASSERT_FALSE(html.isEmpty()) << HelpPath.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"it\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
}

TEST(HelpFile, EveryMenuEntryItNamesIsTheMenuBarsOwn)
{
    const QString html = readHelp();
    ASSERT_FALSE(html.isEmpty()) << HelpPath.toStdString();
    const QHash<QString, QString> paths = menuPaths();
    const std::vector<NamedEntry> entries = namedEntries(html);
    // Any other mark-up of an entry would escape the check below.
    EXPECT_EQ(qsizetype(entries.size()), html.count(QStringLiteral("class=\"voce\"")));
    QSet<QString> named;
    for (const NamedEntry& entry : entries) {
        ASSERT_TRUE(paths.contains(entry.key)) << "no menu entry has the key " << entry.key.toStdString();
        EXPECT_EQ(entry.text, paths.value(entry.key)) << entry.key.toStdString();
        named.insert(entry.key);
    }
    for (const Menu& menu : Menus()) {
        if (menu.onBar()) {
            EXPECT_TRUE(named.contains(QString::fromUtf8(menu.key))) << "the help tells nothing of " << menu.caption;
        }
    }
}

} // namespace
