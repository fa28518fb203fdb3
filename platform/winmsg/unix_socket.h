// Unix domain stream sockets of the bus: non-blocking, closed on exec, and only ever talking
// to a peer of the same effective user.
#pragma once
#include <string>

namespace platform::winmsg::sock {

// Binds and listens at the path (mode 0600). Returns the descriptor, or -1 with the reason.
int listenAt(const std::string& path, std::string& error);
// Connects to a bus socket and checks that the listening side belongs to the same user.
// Returns the descriptor or -1.
int connectTo(const std::string& path);
// Accepts one waiting connection; -1 when none is waiting. A peer of another user is refused
// (closed at once) and the next waiting connection is tried.
int acceptSameUser(int listenFd);
// True when the peer at the other end runs as the effective user of this process.
bool peerIsSameUser(int fd);
// True when a bus listens at the path (a probe connection that is closed at once). A listener
// whose queue is full counts as listening: its program is busy, not gone.
bool answers(const std::string& path);
void closeFd(int fd);

}  // namespace platform::winmsg::sock
