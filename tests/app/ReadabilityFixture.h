#pragma once

// A fresh window whose scheme the readability checks find good in every pair and for
// every vision, with and without "Referentie gezet" and "inclusief lijsten", as the user
// gave it in the boxes; and the readability panel and list as the user sees them.

#include "app/MainFormFixture.h"
#include "app/ReadabilityDialog.h"
#include "color/ColorText.h"
#include "color/ColorVision.h"
#include "support/QStringPrinter.h"

#include <QCoreApplication>
#include <QTreeWidget>

class ReadabilityFixture : public MainFormFixture {
protected:
    // By slot; the selection background white.
    static constexpr const char* kReadableScheme[color::kSlotCount] = {
        "#000000", "#0000FF", "#B00000", "#006000", "#FFFFFF", "#DCD9D3",
        "#FFFFFF", "#FFFFFF", "#FFE070", "#FFA0C0", "#FFFFFF"};

    // The items of menu "Bekijk als" that change how the model is drawn.
    struct VisionItem {
        const char* item;
        color::Vision vision;
    };
    static constexpr VisionItem kOtherVisions[] = {
        {"viewAsProtanopia", color::Vision::Protanopia},
        {"viewAsDeuteranopia", color::Vision::Deuteranopia},
        {"viewAsTritanopia", color::Vision::Tritanopia},
        {"viewAsNoColor", color::Vision::NoColor}};

    // A colour as the boxes hold it.
    static color::TColor html(const char* text) { return *color::HtmlToColor(QLatin1String(text)); }

    void SetUp() override {
        MainFormFixture::SetUp();
        createForm();
        for (int slot = 0; slot < color::kSlotCount; ++slot)
            slotBox(slot)->setColorValue(html(kReadableScheme[slot]));
        form->cbColorStandardChange();
    }

    // Status panel 2 once the window has had its turn of the event loop.
    QString readability() const {
        QCoreApplication::processEvents();
        return status(2);
    }

    // The list of the pairs, where it was opened.
    ReadabilityDialog* list() const { return form->findChild<ReadabilityDialog*>(); }
    QTreeWidget* rows() const {
        return list() ? list()->findChild<QTreeWidget*>(QStringLiteral("ReadabilityPairs"))
                      : nullptr;
    }
    // The row of a pair, by its description.
    QTreeWidgetItem* row(const char* pair) const {
        const auto found = rows()->findItems(QString::fromUtf8(pair), Qt::MatchExactly, 0);
        return found.size() == 1 ? found.first() : nullptr;
    }
};
