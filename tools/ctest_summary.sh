#!/usr/bin/env bash
# The results of a test run's ctest runs, one line per test, and their sum.
#
#   tools/ctest_summary.sh read <tree> <report>
#       Reads a ctest run's JUnit report (ctest --output-junit <report>) and
#       prints one line per test: "<result>\t<tree>\t<test>\t<reason>", the
#       result "passed", "failed" or "skipped", the reason that of a skip.
#       A test ctest could not start (a missing program, a failed fixture)
#       failed, as ctest counts it; a disabled one was skipped.
#   tools/ctest_summary.sh skip <tree> <what> <reason>
#       Prints such a line for a part of the run that was skipped as a whole.
#   tools/ctest_summary.sh total
#       Reads such lines on standard input and prints each skipped test with
#       its reason, then, as its last line, "all: N passed, N failed, N skipped".
#
# The reason of a skip is what the test printed: GoogleTest's text after
# "<file>:<line>: Skipped", a "SKIPPED: <reason>" line of a CMake script, or
# else the test's last line of output with ctest's own word for the skip.
set -euo pipefail

usage() {
    echo "usage: $0 read <tree> <report> | skip <tree> <what> <reason> | total" >&2
    exit 2
}

read_report() { # tree, report
    [ -f "$2" ] || { echo "$0: no ctest report $2" >&2; return 1; }
    LC_ALL=C perl -e '
        use strict;
        use warnings;
        my ($tree, $report) = @ARGV;
        open(my $in, "<", $report) or die "$0: cannot read $report: $!\n";
        my $xml = do { local $/; <$in> };
        sub unescape {
            my ($t) = @_;
            $t =~ s/&lt;/</g;
            $t =~ s/&gt;/>/g;
            $t =~ s/&quot;/"/g;
            $t =~ s/&apos;/\x27/g;
            $t =~ s/&#x([0-9a-fA-F]+);/chr(hex($1))/ge;
            $t =~ s/&#([0-9]+);/chr($1)/ge;
            $t =~ s/&amp;/&/g;
            return $t;
        }
        sub one_line {
            my ($t) = @_;
            $t =~ s/\s+/ /g;
            $t =~ s/^ | $//g;
            return $t;
        }
        sub reason {
            my ($word, $out) = @_;
            my @lines = split /\n/, $out;
            for my $i (0 .. $#lines) {
                next unless $lines[$i] =~ /^(.*:[0-9]+): Skipped$/;
                my $at = $1;
                my @text;
                for my $j ($i + 1 .. $#lines) {
                    last if $lines[$j] =~ /^\[  SKIPPED \]/;
                    push @text, $lines[$j];
                }
                my $text = one_line(join(" ", @text));
                return $text ne "" ? $text : "no reason given ($at)";
            }
            for (@lines) {
                return one_line($1) if /SKIPPED:\s*(.*\S)/;
            }
            my @said = grep { /\S/ } @lines;
            return @said ? "$word: " . one_line($said[-1]) : $word;
        }
        my $cases = 0;
        while ($xml =~ m{<testcase\s([^>]*?)(?:/>|>(.*?)</testcase>)}gs) {
            my ($attributes, $body) = ($1, $2 // "");
            my %a;
            $a{$1} = unescape($2) while $attributes =~ /(\w+)="([^"]*)"/g;
            die "$0: a test without a name or result in $report\n" unless defined $a{name} && defined $a{status};
            my $out = $body =~ m{<system-out>(.*?)</system-out>}s ? unescape($1) : "";
            my $word = $body =~ m{<skipped message="([^"]*)"}s ? unescape($1) : "";
            my ($result, $why) = ("failed", "");
            if ($a{status} eq "run") {
                $result = "passed";
            } elsif ($a{status} eq "disabled") {
                ($result, $why) = ("skipped", "disabled (its DISABLED property)");
            } elsif ($a{status} eq "notrun" && $word =~ /^SKIP_/) {
                ($result, $why) = ("skipped", reason($word, $out));
            }
            print join("\t", $result, $tree, one_line($a{name}), $why), "\n";
            ++$cases;
        }
        $xml =~ /<testsuite\b[^>]*\btests="([0-9]+)"/ or die "$0: $report is no ctest report\n";
        die "$0: $report names $1 tests, of which $cases were read\n" unless $1 == $cases;
    ' "$1" "$2"
}

total() {
    LC_ALL=C awk -F '\t' '
        $1 == "passed" { ++passed }
        $1 == "failed" { ++failed }
        $1 == "skipped" { skipped[++n] = "  " $2 ": " $3 ": " $4 }
        END {
            if (n) {
                print "Skipped, with their reasons:"
                for (i = 1; i <= n; ++i) print skipped[i]
            }
            printf "all: %d passed, %d failed, %d skipped\n", passed, failed, n
        }'
}

case "${1:-}" in
read) [ $# -eq 3 ] || usage; read_report "$2" "$3" ;;
skip) [ $# -eq 4 ] || usage; printf 'skipped\t%s\t%s\t%s\n' "$2" "$3" "$(printf '%s' "$4" | tr -s '\t\n' '  ')" ;;
total) [ $# -eq 1 ] || usage; total ;;
*) usage ;;
esac
