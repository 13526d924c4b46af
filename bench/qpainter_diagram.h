// The default diagram drawn directly with QPainter: the floor that the
// benchmarks hold the wrappers and the engine against.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStringList>

#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"

// The same picture with the same primitives, sizes and layout rectangles,
// and the same fresh tools and surface on every call, ending with a copy of
// the finished picture as the renderer's hand-over makes; on white for
// the clipboard's copy.
inline QImage drawReference(bool whiteBackground = false) {
    const diagram::DiagramParameters& p = diagram::diagramParameters;
    const auto rectF = [](const graphics::FloatRect& r) { return QRectF(r.x, r.y, r.width, r.height); };
    const QColor color = QColor::fromRgba(diagram::toArgbColor(p.drawColor));
    QPen pen(color, 2.0);
    pen.setCapStyle(Qt::FlatCap);
    QFont font(QStringList{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    font.setPixelSize(36);
    const int width = diagram::widthForShells(p.shellCounts);
    QImage picture(width, 120, QImage::Format_ARGB32_Premultiplied);
    picture.fill(whiteBackground ? Qt::white : Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setPen(pen);
        painter.drawEllipse(rectF(p.nucleusEllipse));
        painter.setFont(font);
        const int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        painter.setPen(color);
        painter.drawText(rectF(p.nucleusLabelBox), textFlags, QStringLiteral("+%1").arg(p.nuclearCharge));
        for (int k = 1; k <= diagram::kShellCount; ++k) {
            if (p.shellCounts[k - 1] <= 0) continue;
            const qreal x = 50.0 * k;
            painter.setPen(pen);
            // Clockwise degrees from +x become Qt's counter-clockwise sixteenths.
            painter.drawArc(QRectF(x, 0, 100, 100), 50 * 16, -40 * 16);
            painter.drawArc(QRectF(x, 20, 100, 100), -10 * 16, -40 * 16);
            painter.setPen(color);
            painter.drawText(rectF(p.shellLabelBoxes[k - 1]), textFlags, QString::number(p.shellCounts[k - 1]));
        }
    }
    return picture.copy();
}
