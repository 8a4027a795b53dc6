/*
 * Writes one file to a blank disc: libisofs builds the image and libburn burns it. A device is
 * selected first; beginWrite then chains file, image, source, track, session and disc and starts
 * the burn, which goes on in libburn's thread. A timer polls the drive every 100 ms, passes on the
 * progress and, once the drive is idle, frees the chain and emits the result. The Library struct
 * holds these handles, and while a write runs neither a new selection nor a second write is
 * accepted.
 */
#include "maintenance/DiscWriter.h"

#include "core/files/OwnFiles.h"

#include <QByteArray>
#include <QFile>
#include <QTimer>

#include <libburn/libburn.h>
#include <libisofs/libisofs.h>

#include <cmath>
#include <unistd.h>

namespace {

// A CD's 1x, in the writing library's kilobytes (1000 bytes) per second.
constexpr double CdSpeedOneX = 176.4;

bool libraryReady()
{
    // The static runs the set-up once per process; a first failure is remembered and not tried
    // again.
    static const bool ready = [] {
        if (iso_init() < 0 || burn::burn_initialize() != 1)
            return false;
        // Messages from FAILURE upwards are queued for burn_msgs_obtain, and none is printed.
        burn::burn_msgs_set_severities(const_cast<char*>("FAILURE"), const_cast<char*>("NEVER"), const_cast<char*>(""));
        return true;
    }();
    return ready;
}

// The library's last message of severity FAILURE or worse, for the error box.
QString lastFailureMessage()
{
    QString text;
    int code = 0, osError = 0;
    char message[BURN_MSGS_MESSAGE_LEN];
    char severity[80];
    // Obtaining a message takes it off the queue, so the loop empties the queue and keeps the
    // newest text. A call that ignores the result therefore serves to clear old messages.
    while (burn::burn_msgs_obtain(const_cast<char*>("FAILURE"), &code, message, &osError, severity) == 1)
        text = QString::fromLocal8Bit(message);
    return text;
}

} // namespace

struct DiscWriter::Library {
    burn::burn_drive_info* held = nullptr;  // the grabbed device
    IsoImage* image = nullptr;
    burn_source* source = nullptr;
    burn::burn_disc* disc = nullptr;
    burn::burn_session* session = nullptr;
    burn::burn_track* track = nullptr;
    burn::burn_write_opts* options = nullptr;
    int file = -1;  // the file written to the disc, opened once for the whole write
    QTimer timer;

    burn::burn_drive* drive() const { return held ? held[0].drive : nullptr; }

    // Gives back whatever part of a write exists, so it also serves a start that broke off
    // half-way, and a second call finds nothing to do. The libraries count references to these
    // objects, so each call drops only the one held here. The file is closed last, since the image
    // may read through its descriptor.
    void freeWrite()
    {
        if (options)
            burn::burn_write_opts_free(options);
        if (track)
            burn::burn_track_free(track);
        if (session)
            burn::burn_session_free(session);
        if (disc)
            burn::burn_disc_free(disc);
        if (source)
            burn::burn_source_free(reinterpret_cast<burn::burn_source*>(source));
        if (image)
            iso_image_unref(image);
        options = nullptr;
        track = nullptr;
        session = nullptr;
        disc = nullptr;
        source = nullptr;
        image = nullptr;
        if (file >= 0)
            ::close(file);
        file = -1;
    }
};

std::vector<int> WriteSpeedList(int maximum)
{
    std::vector<int> speeds;
    // From 6 the list is 6 2 1. After 1, half is 0.5, which goes to the even 0 and ends the loop.
    for (int n = maximum; n > 0;) {
        speeds.push_back(n);
        // Down by 4, then halved with halves to the even neighbour: 4 2 1, 3 2 1.
        n = n > 4 ? n - 4 : int(std::nearbyint(n / 2.0));
    }
    return speeds;
}

DiscWriter::DiscWriter() : m_library(std::make_unique<Library>())
{
    m_library->timer.setInterval(100);
    connect(&m_library->timer, &QTimer::timeout, this, &DiscWriter::poll);
}

DiscWriter::~DiscWriter()
{
    // While a write runs, libburn's thread still uses the drive and the objects, so they are not
    // released under it.
    if (!m_writing)
        release();
}

// The list behind the returned reference is rebuilt by later calls, so no reference to an entry
// may be kept across them.
const std::vector<DiscWriter::Device>& DiscWriter::devices()
{
    if (!libraryReady())
        return m_devices;
    if (!m_scanned) {
        // Set before the scan, so a scan that fails is not repeated either.
        m_scanned = true;
        burn::burn_drive_info* infos = nullptr;
        unsigned int count = 0;
        int done = 0;
        // libburn returns 0 while the scan is still going on, so it is called until the answer is
        // final.
        while ((done = burn::burn_drive_scan(&infos, &count)) == 0) {
        }
        for (unsigned int i = 0; done > 0 && i < count; ++i) {
            char address[BURN_DRIVE_ADR_LEN] = {};
            burn::burn_drive_get_adr(&infos[i], address);
            m_drives.push_back({QString::fromLatin1(infos[i].vendor).trimmed(), QString::fromLatin1(infos[i].product).trimmed(),
                                QString::fromLatin1(infos[i].revision).trimmed(), QString::fromLocal8Bit(address)});
            // Forgetting the drive ends the hold that the scan took on it, so that selectDevice
            // can grab it later by the address copied above.
            burn::burn_drive_info_forget(&infos[i], 0);
        }
        if (infos)
            burn::burn_drive_info_free(infos);
    }
    // The pseudo-drive follows the variable as it stands at each look.
    m_devices = m_drives;
    const QString image = qEnvironmentVariable("ZELPA6_CD_IMAGE");
    if (!image.isEmpty())
        m_devices.push_back({QStringLiteral("stdio"), image, QString(), QStringLiteral("stdio:") + image});
    return m_devices;
}

void DiscWriter::release()
{
    // The write options refer to the drive, so they are freed before it is released.
    m_library->freeWrite();
    if (m_library->held) {
        burn::burn_drive_release(m_library->drive(), 0);
        burn::burn_drive_info_free(m_library->held);
        m_library->held = nullptr;
    }
    m_selected = -1;
}

bool DiscWriter::selectDevice(int index)
{
    if (m_writing || index < 0 || index >= int(devices().size()))
        return false;
    // The former device is given back first, so a grab that fails below leaves no device selected.
    release();
    // A named copy, because the library takes the address as a writable buffer.
    QByteArray address = devices()[std::size_t(index)].address.toLocal8Bit();
    if (burn::burn_drive_scan_and_grab(&m_library->held, address.data(), 1) != 1) {
        m_library->held = nullptr;
        return false;
    }
    m_selected = index;
    return true;
}

int DiscWriter::maxWriteSpeed() const
{
    if (!m_library->drive())
        return 0;
    // The fraction is cut off: 7100 kB/s divided by 176.4 is 40.2 and gives 40.
    return int(burn::burn_drive_get_write_speed(m_library->drive()) / CdSpeedOneX);
}

bool DiscWriter::discReady() const
{
    // Only a blank disc counts; one that already holds a session does not, even if it could take
    // another.
    return m_library->drive() && burn::burn_disc_get_status(m_library->drive()) == burn::BURN_DISC_BLANK;
}

bool DiscWriter::beginWrite(const QString& localFile, const QString& nameOnDisc, const QString& label)
{
    Library& l = *m_library;
    if (m_writing || !l.drive())
        return false;
    // The image library reads the file by name while the disc is written: it is given the file
    // opened here, without waiting on a pipe, through its descriptor where the system allows that,
    // so that nothing put at the name meanwhile is read.
    l.freeWrite();
    l.file = own_files::openForReading(localFile);
    if (l.file < 0)
        return false;
    const QString named = own_files::descriptorPath(l.file, localFile);
    const QByteArray opened = QFile::encodeName(named);
    m_lastMessage.clear();
    lastFailureMessage();  // what earlier runs left
    IsoNode* node = nullptr;
    IsoWriteOpts* isoOptions = nullptr;
    bool ready = iso_image_new(label.toUtf8().constData(), &l.image) == 1;
    // The descriptor's path is a link to the file.
    if (ready && named != localFile)
        iso_tree_set_follow_symlinks(l.image, 1);
    ready = ready
        && iso_tree_add_new_node(l.image, iso_image_get_root(l.image), nameOnDisc.toUtf8().constData(), opened.constData(), &node) == 1
        && iso_write_opts_new(&isoOptions, 0) == 1;
    if (ready) {
        // Rock Ridge carries the long names for Unix systems, Joliet for Windows.
        iso_write_opts_set_rockridge(isoOptions, 1);
        iso_write_opts_set_joliet(isoOptions, 1);
        iso_write_opts_set_joliet_longer_paths(isoOptions, 1);
        ready = iso_image_create_burn_source(l.image, isoOptions, &l.source) == 1;
    }
    // libisofs has copied what it needs from the options, so they are freed here whether or not
    // the source was made.
    if (isoOptions)
        iso_write_opts_free(isoOptions);
    if (ready) {
        l.disc = burn::burn_disc_create();
        l.session = burn::burn_session_create();
        l.track = burn::burn_track_create();
        burn::burn_track_define_data(l.track, 0, 0, 0, BURN_MODE1);
        // libisofs declares burn_source itself with libburn's layout, and the cast rests on that.
        ready = burn::burn_track_set_source(l.track, reinterpret_cast<burn::burn_source*>(l.source)) == burn::BURN_SOURCE_OK && burn::burn_session_add_track(l.session, l.track, BURN_POS_END)
            && burn::burn_disc_add_session(l.disc, l.session, BURN_POS_END);
    }
    if (ready) {
        l.options = burn::burn_write_opts_new(l.drive());
        burn::burn_write_opts_set_perform_opc(l.options, 0);
        // With 0 the disc is closed after this session, so nothing can be appended later.
        burn::burn_write_opts_set_multi(l.options, 0);
        char reasons[BURN_REASONS_LEN];
        // libburn picks a write type that suits the drive and the disc; when none does, its
        // reasons become the error text.
        ready = burn::burn_write_opts_auto_write_type(l.options, l.disc, reasons, 0) != burn::BURN_WRITE_NONE;
        if (!ready)
            m_lastMessage = QString::fromLocal8Bit(reasons);
    }
    if (!ready) {
        l.freeWrite();
        return false;
    }
    // Rounded up so that the figure does not fall below the chosen speed: 8 x 176.4 is 1411.2 and
    // is sent as 1412.
    burn::burn_drive_set_speed(l.drive(), 0, m_speed > 0 ? int(std::ceil(m_speed * CdSpeedOneX)) : 0);
    burn::burn_disc_write(l.options, l.disc);
    m_writing = true;
    l.timer.start();
    return true;
}

void DiscWriter::poll()
{
    Library& l = *m_library;
    burn::burn_progress p = {};
    if (burn::burn_drive_get_status(l.drive(), &p) != burn::BURN_DRIVE_IDLE) {
        // The total can still be 0 early on, and the test avoids dividing by it. The product is
        // taken in 64 bits; sector 100000 of 300000 gives 66.
        if (p.sectors > 0)
            emit progress(int(qint64(p.sector) * 200 / p.sectors));
        return;
    }
    // The timer, the flag and the handles are all settled before a signal goes out, so a slot
    // connected directly may start the next write at once.
    l.timer.stop();
    m_writing = false;
    const bool well = burn::burn_drive_wrote_well(l.drive()) == 1;
    const QString message = lastFailureMessage();
    l.freeWrite();
    if (well) {
        emit progress(200);
        emit completed();
        return;
    }
    m_lastMessage = message.isEmpty() ? m_lastMessage : message;
    // The writing library tells no drive error codes apart: an unknown device error, with its text.
    emit failed(3, 1051);
}
