#!/usr/bin/perl
# A mirror for apt's http method in the tests of the tools' shell scripts:
# serves a folder on a free port of 127.0.0.1, one request a connection, and
# prints the port once it listens. A request for /stop closes the port, so
# that apt's next connection is refused, before it is answered; then the
# mirror ends.
#   perl http_mirror.pl <folder>
use strict;
use warnings;
use IO::Socket::INET;

my ($folder) = @ARGV;
my $server = IO::Socket::INET->new(LocalAddr => '127.0.0.1', LocalPort => 0, Listen => 16, ReuseAddr => 1)
    or die "http_mirror: cannot listen: $!\n";
$| = 1;
print $server->sockport, "\n";
close STDOUT;

sub answer {
    my ($client, $status, $body) = @_;
    print $client "HTTP/1.0 $status\r\nContent-Length: " . length($body) . "\r\nConnection: close\r\n\r\n", $body;
    close $client;
}

while (my $client = $server->accept) {
    my $request = <$client> // next;
    while (my $line = <$client>) { last if $line =~ /^\r?$/ }
    my (undef, $path) = split ' ', $request;
    if ($path eq '/stop') {
        close $server;
        answer($client, '200 OK', '');
        last;
    }
    my $body;
    if ($path !~ m{(^|/)\.\.(/|$)} && open(my $file, '<:raw', "$folder$path")) {
        local $/;
        $body = <$file>;
    }
    defined $body ? answer($client, '200 OK', $body) : answer($client, '404 Not Found', '');
}
