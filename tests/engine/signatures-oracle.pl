#!/usr/bin/perl
# An independent statement of the nine signatures, for checking the engine
# on real files: prints "1 PATH" or "0 PATH" for each file named. Reads the
# first mebibyte, stops at the first zero byte, upper-cases ASCII letters
# for the text signatures and matches the regular expressions with /is.
# Files saved as UTF-16 or hidden with the Script Encoder are for other
# oracles; this one prints "- PATH" for them.
use strict;
use warnings;

my @texts = ('WSCRIPT.SHELL', 'EXECUTE(SESSION', "TOENCODE(TOCASE(\"\xA1\xF998\xA1\xF9117",
             'REPLACE(REPLACE(STRREVERSE(', 'SET F=U.UA("LOCALFILE")');
my @regexes = (qr/eval\s+request\(/is, qr/<%execute\s+request\(". + "\)%>/is,
               qr/<%ExecuteGlobal\s+request\(". + "\)%>/is, qr/<%execute\s+\(request\(". + "\)\)%>/is);

for my $path (@ARGV) {
    open(my $fh, '<:raw', $path) or die "$path: $!";
    my $data = '';
    read($fh, $data, 1048576);
    close $fh;
    if ($data =~ /^\xFF\xFE/ || $data =~ /<%\s*@\s*LANGUAGE\s*=\s*VBScript\.Encode\s*%>/i) {
        print "- $path\n";
        next;
    }
    $data =~ s/\x00.*//s;
    (my $upper = $data) =~ tr/a-z/A-Z/;
    my $hit = 0;
    for my $t (@texts) { $hit = 1 if index($upper, $t) >= 0; }
    for my $r (@regexes) { $hit = 1 if $upper =~ $r; }
    print "$hit $path\n";
}
