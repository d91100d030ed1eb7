// What the page calls, added to the compiled module: Module.calculate,
// Module.readAmount, Module.addClaim and Module.otherFee.

// A text copied into the module's memory as UTF-16 code units, unchanged:
// its address, to be freed by the caller.
function tessivarUtf16(text) {
    var address = _malloc(2 * text.length + 2);
    for (var i = 0; i < text.length; ++i)
        HEAPU16[(address >> 1) + i] = text.charCodeAt(i);
    return address;
}

// A text copied into the module's memory as UTF-8 (undefined and null as ''):
// [address, length in bytes], the address added to held, to be freed by the caller.
function tessivarUtf8(held, value) {
    var bytes = new TextEncoder().encode(value === undefined || value === null ? '' : String(value));
    var address = _malloc(bytes.length + 1);
    held.push(address);
    HEAPU8.set(bytes, address);
    return [address, bytes.length];
}

// The UTF-8 texts an entry point hands back as [start, length] pairs at
// spans, by name in their order.
function tessivarTexts(spans, names) {
    var decoder = new TextDecoder();
    var result = {};
    var at = spans >> 2;
    names.forEach(function (name, index) {
        var start = HEAPU32[at + 2 * index];
        result[name] = decoder.decode(HEAPU8.subarray(start, start + HEAPU32[at + 2 * index + 1]));
    });
    return result;
}

// Added to the compiled module: Module.calculate(page, direction, amountText,
// feeText) runs one calculation of the fee rules and gives back
// {amount, fee, amountExplanation, feeExplanation, warning}. page is "divorce",
// "property", "enforcement" or "preservation"; direction "forward" or
// "reverse". Texts go in as UTF-16 code units, unchanged, lone surrogates
// included; they come back as the rules wrote them.
Module['calculate'] = function (page, direction, amountText, feeText) {
    var kinds = { divorce: 0, property: 1, enforcement: 2, preservation: 3 };
    var kind = kinds[page];
    if (kind === undefined)
        throw new RangeError('unknown page: ' + page);
    if (direction !== 'forward' && direction !== 'reverse')
        throw new RangeError('unknown direction: ' + direction);
    amountText = String(amountText);
    feeText = String(feeText);
    var amount = tessivarUtf16(amountText);
    var fee = tessivarUtf16(feeText);
    try {
        var spans = _tessivar_calculate(kind, direction === 'reverse' ? 1 : 0,
                                        amount, amountText.length, fee, feeText.length);
        return tessivarTexts(spans, ['amount', 'fee', 'amountExplanation', 'feeExplanation', 'warning']);
    } finally {
        _free(amount);
        _free(fee);
    }
};

// Module.readAmount(text) reads a field's text as people in China write an
// amount ("1,500,000", "12.5万", "壹拾伍万元整") and gives back {text, note,
// error}: text is what a calculation is to be given (the text as typed where
// it is already a plain number or a marker, else the amount in plain
// digits), note is "读作 1500000元" where it was rewritten, and error says why
// the text is not read as an amount (then text is empty). The text goes in as
// UTF-16 code units, unchanged, lone surrogates included.
Module['readAmount'] = function (typed) {
    typed = String(typed);
    var text = tessivarUtf16(typed);
    try {
        return tessivarTexts(_tessivar_read_amount(text, typed.length), ['text', 'note', 'error']);
    } finally {
        _free(text);
    }
};

// Module.otherFee({kind, direction, amount, fee, local, halving, instance,
// previous}) reckons one fee of the other-fees calculator and gives back
// {amount, fee, explanation, warning, error}; where error is not empty there
// is no figure. kind is a fee kind's id; direction "forward" or "reverse";
// halving "", "mediation", "simplified" or "counterclaim"; instance "",
// "appeal" or "retrial". Texts go in as UTF-8 (a lone surrogate as U+FFFD, as
// any UTF-8 encoder writes it) and come back as the rules wrote them.
Module['otherFee'] = function (request) {
    var halvings = { '': 0, mediation: 1, simplified: 2, counterclaim: 3 };
    var instances = { '': 0, appeal: 1, retrial: 2 };
    var direction = request.direction;
    if (direction !== 'forward' && direction !== 'reverse')
        throw new RangeError('unknown direction: ' + direction);
    var halving = halvings[request.halving || ''];
    if (halving === undefined)
        throw new RangeError('unknown halving: ' + request.halving);
    var instance = instances[request.instance || ''];
    if (instance === undefined)
        throw new RangeError('unknown instance: ' + request.instance);
    var held = [];
    var text = function (value) { return tessivarUtf8(held, value); };
    try {
        var kind = text(request.kind);
        var amount = text(request.amount);
        var fee = text(request.fee);
        var local = text(request.local);
        var previous = text(request.previous);
        var spans = _tessivar_other_fee(kind[0], kind[1], direction === 'reverse' ? 1 : 0,
                                        amount[0], amount[1], fee[0], fee[1], local[0], local[1],
                                        halving, instance, previous[0], previous[1]);
        return tessivarTexts(spans, ['amount', 'fee', 'explanation', 'warning', 'error']);
    } finally {
        held.forEach(function (address) { _free(address); });
    }
};

// Module.addClaim(total, claim, name) adds a claim, the text Module.readAmount
// gave for it, to the total so far (plain digits, '' for none) in exact
// decimals and gives back {total, error}: the new total in plain digits, or
// why the claim (named as name) or the total is refused (then total is '').
Module['addClaim'] = function (total, claim, name) {
    var held = [];
    try {
        var sofar = tessivarUtf8(held, total);
        var part = tessivarUtf8(held, claim);
        var named = tessivarUtf8(held, name);
        return tessivarTexts(_tessivar_add_claim(sofar[0], sofar[1], part[0], part[1], named[0], named[1]),
                             ['total', 'error']);
    } finally {
        held.forEach(function (address) { _free(address); });
    }
};
