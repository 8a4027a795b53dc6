#pragma once

#include "core/files/OwnFiles.h"
#include "core/files/UsersAlone.h"

#include <QString>

#include <sys/types.h>

// One look at a folder the program keeps for the user alone (see users_alone): the configuration
// folder, or the data folder of a one-workstation install, taken through the folder that holds it,
// its home ($XDG_CONFIG_HOME, $XDG_DATA_HOME): how the home stands, what stands at the folder's
// name, and the folder itself held open when it is a folder of the user's. Everything the run
// reads, tells, writes or removes in the configuration folder goes through the folder held, never
// through its path again, so that what the start read and what it told are of one and the same
// folder.
//
// A home that other users may write lets them rename the folder standing at the name away and put
// another there (a folder of theirs, a link, or another of the user's own folders): then nothing
// is made, closed, written or removed there for the whole run, and the start says why. A link the
// user made at the name, in a home only the user may write, to a folder of the user's alone whose
// whole way passes the checks of the home's own, is the user's choice (as dotfile managers make
// them): it is followed.
class UserFolderLook {
public:
    enum class Home {
        Closed,            // the user's or the system's, and no other user may write it (or only as a sticky folder)
        OpenToOthers,      // other users may write it: used to read only
        AnotherUsers,      // another user's: used to read only
        AnotherUsersLink,  // a link another user made stands on its path, or at its name: not followed
        OnTheWay,          // on its path stands a folder another user can change, or a file: `onTheWay()` tells
        TooManyLinks,      // its path goes through too many links
        Unreached,         // missing and not made, or not opened for another reason (`error`)
    };

    // Looks at the folder `name` in the home `homePath`, made (0700, with any folder above it that
    // is missing, each through the folder above it, never where another user's link leads) when
    // missing. In a closed home the folder is made (0700) when missing, and a
    // folder of the user's standing there open to others is closed to them: only the user can have
    // put it there, as an earlier version left it open to the group; in a sticky home others may
    // write, it is left as it is and not used. Elsewhere nothing is made or changed, and a folder
    // others may write is not used, not even to read.
    // With `books`, a folder found open to others is closed only when everything in it is the
    // user's own (see users_alone::IfOthersMayWrite::CloseWhenAllOwn).
    UserFolderLook(const QString& homePath, const QString& name, bool books = false);
    ~UserFolderLook();
    UserFolderLook(const UserFolderLook&) = delete;
    UserFolderLook& operator=(const UserFolderLook&) = delete;

    const QString& homePath() const { return m_homePath; }
    // The folder's path, ending in "/".
    QString path() const;
    Home home() const { return m_home; }
    // For the user's own link at the name (Link), not followed as it leads to a folder of the
    // user's that others may write: that folder's real path; empty otherwise.
    const QString& linkToOpenFolder() const { return m_linkToOpenFolder; }
    // For the user's own link at the name (Link), not followed as on the way where it leads stands a
    // folder another user can change, another user's link, or a file: what, and where.
    const own_files::FaultOnTheWay& linkWay() const { return m_linkWay; }
    // For AnotherUsersLink: the path of the link met.
    const QString& linkOnTheWay() const { return m_link; }
    // For OnTheWay: what stands on the path, and where.
    const own_files::FaultOnTheWay& onTheWay() const { return m_onTheWay; }
    // What stands at the folder's name: UsersOwn whenever `folder()` is held.
    users_alone::AtFolderName found() const { return m_found; }
    // For HoldsOthers: what stands in the folder that kept it from being closed, by its path
    // below the folder, in order.
    const QStringList& strangers() const { return m_strangers; }
    // The error met where the home could not be reached, or the folder could not be made.
    int error() const { return m_error; }
    // The folder held, open for reading; -1 when no folder of the user's stands at its name.
    int folder() const { return m_fd; }
    // The account that looked: a look is that account's alone.
    uid_t account() const { return m_account; }
    // True when the folder held was found open to other users' writes and closed to them: they may
    // have put or written the files it held (see users_alone::IfOthersMayWrite).
    bool foundOpenToOthers() const { return m_foundOpen; }

    // True while the folder held still stands at its name in the home (the user may have moved
    // or removed it since).
    bool stillAtTheName() const;
    // True when the run may make, close, write or remove anything in the folder: it is held, its
    // home is closed, and it still stands at its name.
    bool mayChange() const;

private:
    QString m_homePath;
    QString m_name;
    Home m_home = Home::Unreached;
    QString m_link;
    own_files::FaultOnTheWay m_onTheWay;
    own_files::FaultOnTheWay m_linkWay;
    QStringList m_strangers;
    QString m_linkToOpenFolder;
    users_alone::AtFolderName m_found = users_alone::AtFolderName::Unmade;
    int m_error = 0;
    bool m_foundOpen = false;
    bool m_throughOwnLink = false;
    int m_homeFd = -1;
    int m_fd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    uid_t m_account;
};
