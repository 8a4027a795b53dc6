#include "core/windows/focus/FieldRules.h"

#include "core/isam/StatusReport.h"
#include "core/windows/focus/FocusMoves.h"
#include "core/windows/focus/LeaveField.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <utility>

using focus_moves::within;

namespace {

// The tab widget `page` is a page of, or none.
QTabWidget* tabPage(const QWidget* page)
{
    const QWidget* const stack = page->parentWidget();
    if (!qobject_cast<const QStackedWidget*>(stack))
        return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

struct RuleOf {
    QPointer<QWidget> control;
    FieldRule rule;
};

std::vector<RuleOf>& rules()
{
    static std::vector<RuleOf> all;
    std::erase_if(all, [](const RuleOf& r) { return !r.control; });
    return all;
}

// The fields a button declared it reads, kept on the button.
class ReadFields : public QObject {
public:
    ReadFields(QWidget* button, std::vector<QWidget*> fields) : QObject(button)
    {
        for (QWidget* field : fields)
            read.emplace_back(field);
    }

    std::vector<QPointer<QWidget>> read;
};

const ReadFields* declaredBy(const QWidget* button)
{
    for (QObject* child : button->children()) {
        if (const auto* fields = dynamic_cast<const ReadFields*>(child))
            return fields;
    }
    return nullptr;
}

// A field the window shows, or would show on turning to its tab page: a rule on another page still
// holds for what the confirm stores. A field hidden in any other way is not read.
bool readable(const QWidget* field)
{
    if (field->isVisible())
        return true;
    for (const QWidget* w = field; w; w = w->parentWidget()) {
        if (w->isWindow())
            return w->isVisible();
        if (w->isHidden() && !tabPage(w))
            return false;
    }
    return false;
}

// The tab pages around `field` in front, outermost first, so that it can take the focus.
void turnToPagesOf(QWidget* field)
{
    std::vector<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* w = field; w && !w->isWindow(); w = w->parentWidget()) {
        if (QTabWidget* tabs = tabPage(w))
            pages.emplace_back(tabs, w);
    }
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        page->first->setCurrentWidget(page->second);
}

bool hasRule(const QWidget* control)
{
    const auto& all = rules();
    return std::any_of(all.begin(), all.end(), [control](const RuleOf& r) { return r.control == control; });
}

} // namespace

void RegisterFieldRule(QWidget* control, FieldRule rule)
{
    rules().push_back({control, std::move(rule)});
}

std::optional<Refusal> FieldRefusal(const QWidget* control)
{
    // A copy: a rule may make controls of its own (a lookup), which would move the list.
    const std::vector<RuleOf> all = rules();
    for (const RuleOf& r : all) {
        if (r.control == control) {
            if (std::optional<Refusal> refusal = r.rule())
                return refusal;
        }
    }
    return std::nullopt;
}

bool RulesAccept(QWidget* confirm)
{
    QWidget* const window = FocusWindow(confirm);
    if (!window)
        return true;
    std::vector<QPointer<QWidget>> fields;
    if (const ReadFields* declared = declaredBy(confirm)) {
        for (const QPointer<QWidget>& field : declared->read) {
            if (field && hasRule(field))
                fields.push_back(field);
        }
    } else {
        for (const RuleOf& r : rules()) {
            if (FocusWindow(r.control) == window && std::find(fields.begin(), fields.end(), r.control) == fields.end())
                fields.push_back(r.control);
        }
    }
    std::erase_if(fields, [confirm](const QPointer<QWidget>& field) {
        return !readable(field) || !field->isEnabled() || within(field, confirm);
    });
    focus_moves::SortInTabOrder(window, fields);
    const QPointer<QWidget> held(confirm);
    for (const QPointer<QWidget>& field : fields) {
        if (!field)
            continue;
        if (const std::optional<Refusal> refusal = FieldRefusal(field); refusal && !refusal->leftToTheConfirm) {
            turnToPagesOf(field);
            // A check that found nothing it could read says why, when a side file of an archive held
            // the read back.
            if (!refusal->text.isEmpty() || !ReportSideFileInTheWay())
                ShowRefusal(*refusal);
            if (field)
                field->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return held != nullptr;
}

void ConfirmReads(QWidget* button, std::vector<QWidget*> fields)
{
    delete const_cast<ReadFields*>(declaredBy(button));
    new ReadFields(button, std::move(fields));
}
