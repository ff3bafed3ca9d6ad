#!/usr/bin/perl
# apt's lock on a file, as apt takes it (a write lock over the whole file,
# fcntl F_SETLK), for the tests of the tools' shell scripts:
#   perl apt_lock.pl hold <file>   takes it, waiting while another holds it,
#                                  prints "held" and holds it until killed
#   perl apt_lock.pl wait <file>   returns once no one else holds it
use strict;
use warnings;
use Fcntl qw(F_SETLKW F_WRLCK SEEK_SET);

my ($what, $path) = @ARGV;
open(my $file, '>>', $path) or die "apt_lock: cannot open $path: $!\n";
# struct flock on x86-64: l_type, l_whence (short), l_start, l_len (off_t),
# l_pid (pid_t), with its padding.
my $lock = pack('s s x4 q q i x4', F_WRLCK, SEEK_SET, 0, 0, 0);
fcntl($file, F_SETLKW, $lock) or die "apt_lock: cannot lock $path: $!\n";
exit 0 if $what eq 'wait';
$| = 1;
print "held\n";
close STDOUT;
sleep;
