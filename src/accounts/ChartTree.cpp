/*
 * Builds the chart's tree as a flat list, level by level: root, groups, mastri, conti, sottoconti.
 * The order matters, because a node is accepted only if its parent's key is already known, so a
 * dropped conto takes its sottoconti with it.
 */
#include "accounts/ChartTree.h"

#include "accounts/ChartScan.h"

#include <QSet>

namespace {

class TreeBuilder {
public:
    void add(const QString& key, const QString& parentKey, const QString& text)
    {
        if (!parentKey.isEmpty() && !m_keys.contains(parentKey))
            return;
        // Sottoconti have an empty key, so they skip the duplicate test and can be parent to
        // nothing.
        if (!key.isEmpty() && m_keys.contains(key))
            return;
        if (!key.isEmpty())
            m_keys.insert(key);
        m_nodes.push_back({key, parentKey, text});
    }

    // Hands each account of `type`, in the order of the type index, to `place`.
    template <class Place>
    void addAccounts(const QString& type, Place place)
    {
        ScanChart(7, type, [&](const QString&, const AccountRecord& account) {
            // The scan starts at the first key not below the type and would run on into later
            // types without this stop.
            if (account.Level != type)
                return false;
            place(account);
            return true;
        });
    }

    // Empties the builder, so it must be the last call on it.
    std::vector<ChartTreeNode> nodes() { return std::move(m_nodes); }

private:
    QSet<QString> m_keys;
    std::vector<ChartTreeNode> m_nodes;
};

} // namespace

std::vector<ChartTreeNode> ChartTreeNodes()
{
    const QString root = QStringLiteral("piano");
    TreeBuilder tree;
    tree.add(root, {}, ChartTreeRootText);
    const struct {
        const char* key;
        const char* text;
        const char* nature;
    } groups[] = {{"patrimoniale", "Mastri patrimoniali", "p"}, {"economico", "Mastri economici", "e"}};
    for (const auto& group : groups)
        tree.add(QLatin1String(group.key), root, QString::fromUtf8(group.text));
    // Reads the mastri once for each group; one whose nature is neither "p" nor "e" joins no
    // group.
    for (const auto& group : groups) {
        tree.addAccounts(QStringLiteral("m"), [&](const AccountRecord& mastro) {
            if (mastro.Nature == QLatin1String(group.nature))
                tree.add(u'x' + mastro.MastroCode, QLatin1String(group.key), mastro.Name);
        });
    }
    tree.addAccounts(QStringLiteral("cc"), [&](const AccountRecord& conto) {
        tree.add(u'x' + conto.SortKey, u'x' + conto.MastroCode, conto.Name);
    });
    tree.addAccounts(QStringLiteral("s"), [&](const AccountRecord& sottoconto) {
        // The first ten characters are mastro and conto codes: "000120003400056" gives the conto
        // key "000120003400000".
        tree.add({}, u'x' + sottoconto.SortKey.left(10) + QStringLiteral("00000"), sottoconto.Name);
    });
    return tree.nodes();
}
