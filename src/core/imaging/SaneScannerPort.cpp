#include "core/imaging/SaneScannerPort.h"

#include "core/imaging/ScanFrames.h"

#include <QCoreApplication>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>

namespace {

// SANE's calls may not overlap: one lock around each use of the library.
std::mutex& saneLock()
{
    static std::mutex lock;
    return lock;
}

bool saneRunning = false;

void endSane();

// Starts SANE when it is not running. Called with the lock held.
bool saneStarted()
{
    if (saneRunning)
        return true;
    saneRunning = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD;
    // Ended with the application object at the latest.
    if (saneRunning && QCoreApplication::instance())
        qAddPostRoutine(endSane);
    return saneRunning;
}

#ifdef ZELPA_SANITIZE
// The leak check runs at exit: a backend that sane_exit unloaded would leave its own leaks without
// a module to be told apart by. In builds checked by the sanitizers the backends loaded stay.
void keepBackendsLoaded()
{
    std::vector<std::string> backends;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/sane/libsane-"))
                static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
            return 0;
        },
        &backends);
    for (const std::string& backend : backends)
        dlopen(backend.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

void endSane()
{
    const std::lock_guard lock(saneLock());
    if (!saneRunning)
        return;
    saneRunning = false;
    qRemovePostRoutine(endSane);
#ifdef ZELPA_SANITIZE
    keepBackendsLoaded();
#endif
    sane_exit();
}

QString statusText(SANE_Status status)
{
    return QString::fromLocal8Bit(sane_strstatus(status));
}

std::optional<ScanFrameFormat> frameFormat(SANE_Frame frame)
{
    switch (frame) {
    case SANE_FRAME_GRAY: return ScanFrameFormat::Gray;
    case SANE_FRAME_RGB: return ScanFrameFormat::Rgb;
    case SANE_FRAME_RED: return ScanFrameFormat::Red;
    case SANE_FRAME_GREEN: return ScanFrameFormat::Green;
    case SANE_FRAME_BLUE: return ScanFrameFormat::Blue;
    default: return std::nullopt;
    }
}

// The dots per metre the open device scans at, from its resolution option; 0 when it has none.
// The page carries it, so that it prints and opens elsewhere at the size of the paper scanned.
int dotsPerMetre(SANE_Handle device)
{
    for (SANE_Int option = 1;; ++option) {
        const SANE_Option_Descriptor* described = sane_get_option_descriptor(device, option);
        if (!described)
            return 0;
        if (!described->name || qstrcmp(described->name, SANE_NAME_SCAN_RESOLUTION) != 0)
            continue;
        SANE_Word value = 0;
        if (!SANE_OPTION_IS_ACTIVE(described->cap) || described->size != SANE_Int(sizeof value)
            || (described->type != SANE_TYPE_INT && described->type != SANE_TYPE_FIXED)
            || sane_control_option(device, option, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
            return 0;
        const double dotsPerInch = described->type == SANE_TYPE_FIXED ? SANE_UNFIX(value) : value;
        return dotsPerInch > 0 ? int(std::lround(dotsPerInch / 0.0254)) : 0;
    }
}

// The frames of one page from an open device; the error text when a frame fails.
QString readFrames(SANE_Handle device, QList<ScanFrame>& frames)
{
    for (;;) {
        if (const SANE_Status started = sane_start(device); started != SANE_STATUS_GOOD)
            return statusText(started);
        SANE_Parameters parameters{};
        if (const SANE_Status status = sane_get_parameters(device, &parameters); status != SANE_STATUS_GOOD)
            return statusText(status);
        const auto format = frameFormat(parameters.format);
        if (!format)
            return QStringLiteral("unsupported frame format");
        ScanFrame frame{*format, parameters.depth, parameters.pixels_per_line, parameters.bytes_per_line,
                        parameters.lines, {}};
        if (parameters.lines > 0)
            frame.data.reserve(qsizetype(parameters.lines) * parameters.bytes_per_line);
        SANE_Byte chunk[64 * 1024];
        SANE_Int length = 0;
        SANE_Status status;
        while ((status = sane_read(device, chunk, SANE_Int(sizeof chunk), &length)) == SANE_STATUS_GOOD)
            frame.data.append(reinterpret_cast<const char*>(chunk), length);
        if (status != SANE_STATUS_EOF)
            return statusText(status);
        frames.append(std::move(frame));
        if (parameters.last_frame)
            return {};
    }
}

} // namespace

QList<ScanSource> SaneScannerPort::sources()
{
    const std::lock_guard lock(saneLock());
    QList<ScanSource> found;
    const SANE_Device** devices = nullptr;
    if (!saneStarted() || sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices)
        return found;
    for (const SANE_Device** device = devices; *device; ++device) {
        const QString name = QString::fromLocal8Bit((*device)->name);
        QString label = (QString::fromLocal8Bit((*device)->vendor) + u' ' + QString::fromLocal8Bit((*device)->model))
                            .trimmed();
        // Two scanners of one model tell apart by their device names.
        label = label.isEmpty() ? name : label + QStringLiteral(" (") + name + u')';
        found.append({name, label});
    }
    return found;
}

ScanResult SaneScannerPort::acquire(const QString& sourceName)
{
    const std::lock_guard lock(saneLock());
    if (!saneStarted())
        return {{}, QStringLiteral("SANE not available")};
    SANE_Handle device = nullptr;
    if (const SANE_Status status = sane_open(sourceName.toLocal8Bit().constData(), &device); status != SANE_STATUS_GOOD)
        return {{}, statusText(status)};
    const int resolution = dotsPerMetre(device);
    QList<ScanFrame> frames;
    const QString error = readFrames(device, frames);
    sane_cancel(device);
    sane_close(device);
    if (!error.isEmpty())
        return {{}, error};
    QImage page = ImageFromScanFrames(frames);
    if (page.isNull())
        return {{}, QStringLiteral("no page image")};
    if (resolution > 0) {
        page.setDotsPerMeterX(resolution);
        page.setDotsPerMeterY(resolution);
    }
    return {std::move(page), {}};
}

void SaneScannerPort::endSession()
{
    endSane();
}
