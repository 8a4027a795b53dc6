/*
 * Lays out a fixed-size page with one drawn picture and a centred paragraph under it, both placed
 * in twips.
 */
#include "shell/windows/INFO2.h"

#include "core/windows/controls/Controls.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "shell/windows/ProductPictures.h"

#include <QLabel>

INFO2::INFO2()
{
    Picture1 = MakeControlAt<QLabel>(this, "Picture1", {240, 240, 8520, 7200});
    // Uses the label's size, so the label is placed before its picture is drawn.
    Picture1->setPixmap(ProductPicture(Picture1->size(), QStringLiteral("Gralbo Fatture e Magazzino"), QColor(160, 90, 40)));
    // The picture ends at 240 + 7200 = 7440; the text runs from 7680 to 9720, inside the design
    // height of 10000.
    Label1 = MakeControlAt<QLabel>(this, "Label1", {240, 7680, 8520, 2040},
                                   QStringLiteral("Gralbo Fatture e Magazzino: documenti di vendita e di acquisto, "
                                                  "articoli, listini e giacenze di magazzino, con il passaggio "
                                                  "automatico delle fatture alla contabilità di Zelpa."));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    CloseOnEscape(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Informazioni su Gralbo Fatture e Magazzino"), WindowPlace::MainAreaAt,
                                  {1, 1, 9000, 10000}));
}
