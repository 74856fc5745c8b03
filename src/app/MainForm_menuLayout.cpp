// The window's actions, its main menu and the two pop-up menus.

#include "app/MainFormLayout.h"
#include "app/MainFormUi.h"
#include "color/ColorVision.h"
#include "color/ReadyMadeSchemes.h"
#include "controls/PngImageList.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

#include <iterator>

using namespace mainform_layout;

namespace {

// A menu of thousands of profiles stays one column that scrolls, instead of columns that
// cover the screen and still cannot show them all.
class ScrollingMenuStyle : public QProxyStyle {
public:
    ScrollingMenuStyle() : QProxyStyle(QApplication::style()->name()) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Menu_Scrollable)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

constexpr int kNoImage = -1;

QIcon picture(const MainFormUi& ui, int imageIndex) {
    return imageIndex == kNoImage ? QIcon() : ui.PngImageList1->icon(imageIndex);
}

QAction* action(QMainWindow* form, const MainFormUi& ui, const char* name, const QString& caption,
                int imageIndex) {
    auto* act = new QAction(picture(ui, imageIndex), caption, form);
    act->setObjectName(QLatin1String(name));
    return act;
}

// A menu item of its own, for a plain handler.
QAction* item(QMenu* menu, const MainFormUi& ui, const char* name, const QString& caption,
              int imageIndex) {
    QAction* entry = menu->addAction(picture(ui, imageIndex), caption);
    entry->setObjectName(QLatin1String(name));
    return entry;
}

// A menu item that shows its action's caption and runs the action. It is a separate object
// so that it can be disabled while the action stays enabled; it shows its own picture
// where it has one, else the action's.
QAction* actionItem(QMenu* menu, const MainFormUi& ui, const char* name, QAction* act,
                    int ownImageIndex = kNoImage) {
    QAction* entry = menu->addAction(
        ownImageIndex == kNoImage ? act->icon() : picture(ui, ownImageIndex), act->text());
    entry->setObjectName(QLatin1String(name));
    QObject::connect(entry, &QAction::triggered, act, &QAction::trigger);
    return entry;
}

QAction* separator(QMenu* menu, const char* name) {
    QAction* line = menu->addSeparator();
    line->setObjectName(QLatin1String(name));
    return line;
}

QMenu* menu(QWidget* parent, const char* name, const QString& title) {
    auto* m = new QMenu(title, parent);
    m->setObjectName(QLatin1String(name));
    return m;
}

// The readability commands at the end of menu "Kleuren", behind a separator of their own.
void setupReadabilityItems(QMainWindow* form, MainFormUi& ui) {
    separator(ui.Kleuren1, "readabilitySeparator");
    ui.readabilityItem =
        item(ui.Kleuren1, ui, "readabilityItem", QStringLiteral("Leesbaarheid ..."), kNoImage);
    ui.strictReadabilityItem = item(ui.Kleuren1, ui, "strictReadabilityItem",
                                    QStringLiteral("Strenge leesbaarheid (7 : 1)"), kNoImage);
    ui.strictReadabilityItem->setCheckable(true);
    ui.makeReadableItem =
        item(ui.Kleuren1, ui, "makeReadableItem", QStringLiteral("Maak leesbaar"), kNoImage);
    ui.schemesMenu = menu(form, "schemesMenu", QStringLiteral("Kleurenschema's"));
    ui.Kleuren1->addMenu(ui.schemesMenu);
    for (const color::ReadyMadeScheme& scheme : color::kReadyMadeSchemes)
        ui.schemesMenu->addAction(QString::fromUtf8(scheme.name));
    ui.viewAsMenu = menu(form, "viewAsMenu", QStringLiteral("Bekijk als"));
    ui.Kleuren1->addMenu(ui.viewAsMenu);
    const char* names[] = {"viewAsNormal", "viewAsProtanopia", "viewAsDeuteranopia",
                           "viewAsTritanopia", "viewAsNoColor"};
    static_assert(std::size(names) == color::kVisionCount);
    auto* visions = new QActionGroup(ui.viewAsMenu); // exclusive
    for (int v = 0; v < color::kVisionCount; ++v) {
        QAction* vision = item(ui.viewAsMenu, ui, names[v],
                               color::VisionName(static_cast<color::Vision>(v)), kNoImage);
        vision->setCheckable(true);
        vision->setData(v);
        visions->addAction(vision);
        ui.viewAsItems[v] = vision;
    }
    ui.viewAsItems[0]->setChecked(true);
}

// Undo and redo at the top of menu "Kleuren", behind a separator of their own; their
// shortcuts work wherever the window has the focus. Enabled once there is a step to take.
void setupHistoryItems(QMainWindow* form, MainFormUi& ui) {
    ui.undoItem = item(ui.Kleuren1, ui, "undoItem", QStringLiteral("Ongedaan maken"), kNoImage);
    ui.undoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    ui.redoItem = item(ui.Kleuren1, ui, "redoItem", QStringLiteral("Opnieuw"), kNoImage);
    ui.redoItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* step : {ui.undoItem, ui.redoItem}) {
        step->setEnabled(false);
        form->addAction(step);
    }
    separator(ui.Kleuren1, "historySeparator");
}

// The colours picked lately at the end of the colour panel's menu, hidden until there are
// picks to show.
void setupRecentPickItems(MainFormUi& ui) {
    ui.recentPicksSeparator = separator(ui.pmBewaarKleur, "recentPicksSeparator");
    ui.recentPicksSeparator->setVisible(false);
    for (std::size_t i = 0; i < ui.recentPickItems.size(); ++i) {
        const QByteArray name = "recentPick" + QByteArray::number(qulonglong(i));
        QAction* entry = item(ui.pmBewaarKleur, ui, name.constData(), QString(), kNoImage);
        entry->setVisible(false);
        ui.recentPickItems[i] = entry;
    }
}

} // namespace

namespace mainform_layout {

void setupActions(QMainWindow* form, MainFormUi& ui) {
    ui.act_ResetKleurennaarDefault = action(form, ui, "act_ResetKleurennaarDefault",
                                            QStringLiteral("Standaard Genarbo kleuren"), 14);
    ui.act_BewaarProfielKleuren = action(form, ui, "act_BewaarProfielKleuren",
                                         QStringLiteral("Bewaar kleuren in actuele profiel"), 4);
    ui.act_LaadProfielKleuren = action(form, ui, "act_LaadProfielKleuren",
                                       QStringLiteral("Laad kleuren van actuele profiel"), 0);
    ui.act_BewaarPaletteKleuren = action(form, ui, "act_BewaarPaletteKleuren",
                                         QStringLiteral("Bewaar kleurenpalet ..."), kNoImage);
    ui.act_LaadPaletteKleuren = action(form, ui, "act_LaadPaletteKleuren",
                                       QStringLiteral("Laad kleurenpalet ..."), kNoImage);
    ui.act_BewaarKleureninAlleProfielen =
        action(form, ui, "act_BewaarKleureninAlleProfielen",
               QStringLiteral("Bewaar kleuren in alle profielen"), kNoImage);
}

void setupMenus(QMainWindow* form, MainFormUi& ui) {
    QMenuBar* bar = form->menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    ui.Bestand1 = bar->addMenu(menu(form, "Bestand1", QStringLiteral("Bestand")))->menu();
    ui.Sluitprogramma1 =
        item(ui.Bestand1, ui, "Sluitprogramma1", QStringLiteral("Sluit programma"), 2);

    ui.Kleuren1 = bar->addMenu(menu(form, "Kleuren1", QStringLiteral("Kleuren")))->menu();
    setupHistoryItems(form, ui);
    ui.Openkleurenpalet1 =
        actionItem(ui.Kleuren1, ui, "Openkleurenpalet1", ui.act_LaadPaletteKleuren, 0);
    ui.Bewaarkleurenpalet1 =
        actionItem(ui.Kleuren1, ui, "Bewaarkleurenpalet1", ui.act_BewaarPaletteKleuren, 4);
    separator(ui.Kleuren1, "N2");
    ui.LaadkleurenvanGenarboprofiel1 =
        actionItem(ui.Kleuren1, ui, "LaadkleurenvanGenarboprofiel1", ui.act_LaadProfielKleuren);
    ui.N1 = actionItem(ui.Kleuren1, ui, "N1", ui.act_BewaarProfielKleuren);
    ui.Bewaarkleureninalleprofielen1 = actionItem(ui.Kleuren1, ui, "Bewaarkleureninalleprofielen1",
                                                  ui.act_BewaarKleureninAlleProfielen, 4);
    ui.restoreItem =
        item(ui.Kleuren1, ui, "restoreItem", QStringLiteral("Profielen terugzetten…"), kNoImage);
    separator(ui.Kleuren1, "N3");
    ui.ResetnaarstandaardGenarbokleuren1 = actionItem(
        ui.Kleuren1, ui, "ResetnaarstandaardGenarbokleuren1", ui.act_ResetKleurennaarDefault);
    setupReadabilityItems(form, ui);

    // Filled with the profiles found at run time.
    ui.Profielen1 = bar->addMenu(menu(form, "Profielen1", QStringLiteral("Profielen")))->menu();
    auto* scrolling = new ScrollingMenuStyle;
    scrolling->setParent(ui.Profielen1);
    ui.Profielen1->setStyle(scrolling);

    ui.Help1 = bar->addMenu(menu(form, "Help1", QStringLiteral("Help")))->menu();
    ui.Help2 = item(ui.Help1, ui, "Help2", QStringLiteral("Help"), 30);
    ui.OpenAbout = item(ui.Help1, ui, "OpenAbout", QStringLiteral("Info"), 16);

    // The colour panel's own menu repeats menu "Kleuren".
    ui.pmBewaarKleur = menu(form, "pmBewaarKleur", QString());
    ui.Laadkleurenpalet1 =
        actionItem(ui.pmBewaarKleur, ui, "Laadkleurenpalet1", ui.act_LaadPaletteKleuren, 0);
    ui.Bewaarkleurenpalet2 =
        actionItem(ui.pmBewaarKleur, ui, "Bewaarkleurenpalet2", ui.act_BewaarPaletteKleuren, 4);
    separator(ui.pmBewaarKleur, "N4");
    ui.Laadkleurenvanactueleprofiel1 = actionItem(
        ui.pmBewaarKleur, ui, "Laadkleurenvanactueleprofiel1", ui.act_LaadProfielKleuren);
    ui.Bewaarkleureninactueleprofiel1 = actionItem(
        ui.pmBewaarKleur, ui, "Bewaarkleureninactueleprofiel1", ui.act_BewaarProfielKleuren);
    ui.Bewaarkleureninalleprofielen2 =
        actionItem(ui.pmBewaarKleur, ui, "Bewaarkleureninalleprofielen2",
                   ui.act_BewaarKleureninAlleProfielen, 4);
    separator(ui.pmBewaarKleur, "N5");
    ui.StandaardGenarbokleuren1 = actionItem(ui.pmBewaarKleur, ui, "StandaardGenarbokleuren1",
                                             ui.act_ResetKleurennaarDefault);
    setupRecentPickItems(ui);

    // The colour slots' menu.
    ui.PopupMenuCopy = menu(form, "PopupMenuCopy", QString());
    ui.copytoclipboard1 =
        item(ui.PopupMenuCopy, ui, "copytoclipboard1", QStringLiteral("Kopiëren"), 9);
    ui.pastefromclipboard1 =
        item(ui.PopupMenuCopy, ui, "pastefromclipboard1", QStringLiteral("Plakken"), 8);
    ui.CustomColor1 =
        item(ui.PopupMenuCopy, ui, "CustomColor1", QStringLiteral("Kleur op maat"), 26);
}

} // namespace mainform_layout
