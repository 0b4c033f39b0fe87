#include "ui/pages/PageFields.h"

#include "pages/PageValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace PageFields {

QCheckBox* checkBox(QWidget* parent, const char* id, const QString& label)
{
    auto* box = new QCheckBox(label, parent);
    box->setObjectName(QLatin1String(id));
    return box;
}

QLineEdit* edit(QWidget* parent, const char* id)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(id));
    return field;
}

QComboBox* list(QWidget* parent, const char* id, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(id));
    box->addItems(items);
    return box;
}

QPushButton* button(QWidget* parent, const char* id, const QString& label)
{
    auto* push = new QPushButton(label, parent);
    push->setObjectName(QLatin1String(id));
    push->setAutoDefault(false);
    return push;
}

QPushButton* pickButton(QWidget* parent, const char* id)
{
    QPushButton* pick = button(parent, id, QStringLiteral("..."));
    pick->setFixedWidth(pick->fontMetrics().horizontalAdvance(pick->text()) + 24);
    return pick;
}

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* shown = new QLabel(text, parent);
    if (buddy)
        shown->setBuddy(buddy);
    return shown;
}

QString numberText(double value)
{
    return QString::number(value, 'g', 15);
}

void selectItemStartingWith(QComboBox* list, const QString& text)
{
    QStringList items;
    for (int index = 0; index < list->count(); ++index)
        items.append(list->itemText(index));
    list->setCurrentIndex(FindItemStartingWith(items, text));
}

QString selectedText(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentText();
}

} // namespace PageFields
