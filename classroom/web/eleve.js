// The pupil's page: joins the séance with its code, answers each question, shows the result.
// A séance of the class's list has the pupil pick their prénom from it once the code is right.
// Plain ES5, so that a tablet of a few years ago runs it. The token kept in sessionStorage
// brings a reloaded page or a dropped network back to its place; an answer not acknowledged
// yet is sent again.
(function () {
    "use strict";

    var storage = null;
    try {
        storage = window.sessionStorage;
    } catch (e) {
        storage = null;
    }

    function stored(key) {
        try {
            return storage ? storage.getItem(key) : null;
        } catch (e) {
            return null;
        }
    }
    function store(key, value) {
        try {
            if (storage) {
                if (value === null) storage.removeItem(key);
                else storage.setItem(key, value);
            }
        } catch (e) {}
    }

    function $(id) {
        return document.getElementById(id);
    }
    function show(id) {
        var sections = ["rejoindre", "prenoms", "groupe", "attente", "question", "resultat"];
        for (var i = 0; i < sections.length; i++)
            $(sections[i]).className = sections[i] === id ? "" : "cache";
    }
    function say(id, text) {
        $(id).textContent = text;
    }

    var refusals = {
        code: "Code inconnu",
        wait: "Trop d\u2019essais : attendez une minute",
        full: "La classe est compl\u00e8te",
        name: "\u00c9crivez votre pr\u00e9nom",
        ended: "La s\u00e9ance est finie"
    };

    var socket = null;
    var token = stored("zifrano.jeton");
    var pending = {}; // question -> {id, answer}: sent, not acknowledged yet
    var nextId = Number(stored("zifrano.id")) || 0;
    var joining = null; // the join message waiting for the connection
    var current = null; // the question on screen
    var deadline = null; // Date.now() at which its time is up
    var frozenLeft = null; // the time left while the séance is paused
    var finished = false;
    var retry = null;
    var listed = false; // the prénoms are the class's list: no field to type one

    try {
        pending = JSON.parse(stored("zifrano.attente") || "{}") || {};
    } catch (e) {
        pending = {};
    }
    function keepPending() {
        store("zifrano.attente", JSON.stringify(pending));
    }

    function send(message) {
        if (socket && socket.readyState === 1) {
            socket.send(JSON.stringify(message));
            return true;
        }
        return false;
    }

    function connect() {
        if (finished || (socket && socket.readyState <= 1)) return;
        var scheme = window.location.protocol === "https:" ? "wss://" : "ws://";
        try {
            socket = new WebSocket(scheme + window.location.host + "/ws");
        } catch (e) {
            later();
            return;
        }
        socket.onopen = function () {
            say("connexion", "");
            if (token) send({ type: "resume", token: token });
            else if (joining) send(joining);
            else send({ type: "hello" });
        };
        socket.onmessage = function (event) {
            var message;
            try {
                message = JSON.parse(event.data);
            } catch (e) {
                return;
            }
            if (message && typeof message.type === "string") received(message);
        };
        socket.onclose = function () {
            socket = null;
            if (!finished && (token || joining)) {
                say("connexion", "Connexion perdue, nouvel essai\u2026");
                later();
            }
        };
    }

    function later() {
        if (retry !== null) return;
        retry = window.setTimeout(function () {
            retry = null;
            connect();
        }, 1500);
    }

    function received(message) {
        switch (message.type) {
        case "hello":
            listed = message.names === true;
            $("champ-prenom").className = listed ? "cache" : "";
            break;
        case "joined":
            token = message.token;
            joining = null;
            store("zifrano.jeton", token);
            say("nom", message.name);
            adapt(message.profile);
            for (var question in pending)
                if (pending.hasOwnProperty(question)) sendAnswer(Number(question));
            break;
        case "refused":
            if (message.reason === "token") {
                token = null;
                store("zifrano.jeton", null);
                show("rejoindre");
                break;
            }
            if (joining && message.names instanceof Array) {
                chooseName(message.names, typeof message.message === "string" ? message.message : "");
                break;
            }
            if (message.reason === "group" && joining && message.groups instanceof Array &&
                typeof joining.group !== "number") {
                chooseGroup(message.groups);
                break;
            }
            joining = null;
            say("erreur", refusals[message.reason] || "Refus\u00e9");
            show("rejoindre");
            break;
        case "waiting":
            show("attente");
            break;
        case "question":
            showQuestion(message);
            break;
        case "ack":
            acknowledged(message);
            break;
        case "result":
            showResult(message);
            store("zifrano.resultat", JSON.stringify(message));
            break;
        }
    }

    // Large buttons in the section, one a choice; pressed, the join goes again with the
    // choice's value as its field.
    function offer(section, place, field, choices) {
        var list = $(place);
        while (list.firstChild) list.removeChild(list.firstChild);
        for (var i = 0; i < choices.length; i++) {
            var button = document.createElement("button");
            button.type = "button";
            button.id = place + "-" + i;
            button.textContent = choices[i].text;
            button.disabled = choices[i].taken === true;
            button.onclick = (function (value) {
                return function () {
                    if (!joining) return;
                    joining[field] = value;
                    if (!send(joining)) connect();
                };
            })(choices[i].value);
            list.appendChild(button);
        }
        show(section);
    }

    // The class's list: a button for each prénom, greyed once another device has it.
    function chooseName(names, error) {
        var choices = [];
        for (var i = 0; i < names.length; i++) {
            var name = String(names[i].name);
            choices.push({ text: name, value: name, taken: names[i].taken });
        }
        say("erreur-prenom", error);
        offer("prenoms", "noms", "name", choices);
    }

    // A séance of two groups: a button for each, by its name; the join goes again with it.
    function chooseGroup(names) {
        var choices = [];
        for (var i = 0; i < names.length; i++) choices.push({ text: String(names[i]), value: i });
        offer("groupe", "groupes", "group", choices);
    }

    function showQuestion(message) {
        var fresh = !current || current.index !== message.index;
        current = message;
        show("question");
        say("numero", "Question " + message.number);
        statement(String(message.text), message.digits);
        var field = $("reponse");
        // A fraction needs its "/", which no number keyboard has.
        field.setAttribute("inputmode", message.form === "whole" ? "numeric"
            : message.form === "decimal" ? "decimal" : "text");
        if (fresh) {
            field.value = typeof message.answer === "string" ? message.answer : "";
            say("etat", typeof message.answer === "string" ? "R\u00e9ponse envoy\u00e9e" : "");
        }
        if (typeof message.left === "number") {
            frozenLeft = message.paused ? message.left : null;
            deadline = message.paused ? null : new Date().getTime() + message.left;
        } else {
            deadline = null;
            frozenLeft = null;
        }
        if (message.open) unlock();
        else lock();
        tick();
        if (fresh && message.open) field.focus();
    }

    // A pupil's adapted display: the style sheet the program makes of its profile, over the
    // whole page; without one the page is as usual.
    function adapt(profile) {
        var sheet = $("profil");
        if (typeof profile !== "string" || profile === "") {
            if (sheet) sheet.parentNode.removeChild(sheet);
            document.documentElement.className = "";
            return;
        }
        if (!sheet) {
            sheet = document.createElement("link");
            sheet.id = "profil";
            sheet.rel = "stylesheet";
            document.getElementsByTagName("head")[0].appendChild(sheet);
        }
        sheet.href = "/profil.css?" + encodeURIComponent(profile);
        document.documentElement.className = "adapte";
    }

    // The question as text nodes, each coloured digit in a span of its place's class: the ranges
    // are the program's, the same digits as on the projection.
    function statement(text, digits) {
        var place = $("enonce");
        while (place.firstChild) place.removeChild(place.firstChild);
        var at = 0;
        var ranges = digits instanceof Array ? digits : [];
        for (var i = 0; i < ranges.length; i++) {
            var range = ranges[i];
            if (!(range instanceof Array) || typeof range[0] !== "number" ||
                typeof range[1] !== "number" || !/^[udcm]$/.test(range[2]) ||
                range[0] < at || range[1] < 1 || range[0] + range[1] > text.length) continue;
            if (range[0] > at) place.appendChild(document.createTextNode(text.substring(at, range[0])));
            var digit = document.createElement("span");
            digit.className = range[2];
            digit.textContent = text.substr(range[0], range[1]);
            place.appendChild(digit);
            at = range[0] + range[1];
        }
        if (at < text.length) place.appendChild(document.createTextNode(text.substring(at)));
    }

    function lock() {
        $("reponse").disabled = true;
        $("valider").disabled = true;
        say("etat", "Temps \u00e9coul\u00e9");
    }
    function unlock() {
        $("reponse").disabled = false;
        $("valider").disabled = false;
    }

    function clockText(milliseconds) {
        var seconds = Math.ceil(Math.max(0, milliseconds) / 1000);
        var rest = seconds % 60;
        return Math.floor(seconds / 60) + ":" + (rest < 10 ? "0" : "") + rest;
    }

    function tick() {
        if (!current || (deadline === null && frozenLeft === null)) {
            say("compte", "");
            return;
        }
        var left = frozenLeft !== null ? frozenLeft : deadline - new Date().getTime();
        say("compte", clockText(left));
        if (left <= 0 && current.open) {
            current.open = false;
            lock();
        }
    }
    window.setInterval(tick, 250);

    function sendAnswer(question) {
        var answer = pending[question];
        if (!answer || !token) return;
        send({ type: "answer", token: token, question: question, answer: answer.answer, id: answer.id });
    }

    function acknowledged(message) {
        var answer = pending[message.question];
        if (answer && answer.id === message.id) {
            delete pending[message.question];
            keepPending();
        }
        if (!current || current.index !== message.question) return;
        if (message.ok) say("etat", "R\u00e9ponse envoy\u00e9e");
        else if (message.reason === "closed") lock();
    }

    function showResult(message) {
        finished = true;
        show("resultat");
        say("score", "R\u00e9sultat : " + message.right + " sur " + message.count);
        // A belt's test that was the pupil's own: its verdict, as practice says it.
        say("ceinture", typeof message.belt === "string" ? message.belt : "");
        var list = $("corrections");
        while (list.firstChild) list.removeChild(list.firstChild);
        var corrections = message.corrections || [];
        for (var i = 0; i < corrections.length; i++) {
            var item = document.createElement("li");
            var entry = corrections[i];
            item.className = entry.right ? "juste" : "faux";
            var text = entry.text + (entry.right ? " \u2713" : "");
            if (!entry.right) text += " (ta r\u00e9ponse : " + (entry.answer || "aucune") + ")";
            item.textContent = text;
            list.appendChild(item);
        }
        say("connexion", "");
    }

    // Digits and a leading minus for a number; its comma or point for a decimal, its bar for a
    // fraction; any text for a word.
    var allowed = { whole: /[^0-9-]/g, decimal: /[^0-9,.-]/g, fraction: /[^0-9\/-]/g };
    $("reponse").oninput = function () {
        if (!current || !allowed[current.form]) return;
        var field = $("reponse");
        var cleaned = field.value.replace(allowed[current.form], "").replace(/(?!^)-/g, "");
        if (cleaned !== field.value) field.value = cleaned;
    };

    $("formulaire-reponse").onsubmit = function (event) {
        event.preventDefault();
        if (!current || !current.open) return false;
        var answer = $("reponse").value.replace(/^\s+|\s+$/g, "");
        if (answer === "") return false;
        nextId += 1;
        store("zifrano.id", String(nextId));
        pending[current.index] = { id: nextId, answer: answer };
        keepPending();
        say("etat", "");
        sendAnswer(current.index);
        return false;
    };

    $("formulaire-rejoindre").onsubmit = function (event) {
        event.preventDefault();
        say("erreur", "");
        joining = {
            type: "join",
            code: $("code").value.replace(/\s+/g, ""),
            name: listed ? "" : $("prenom").value
        };
        if (!send(joining)) connect();
        return false;
    };

    // The same tab for the next séance: what the last one left is forgotten.
    $("nouvelle").onclick = function () {
        var keys = ["zifrano.jeton", "zifrano.attente", "zifrano.resultat"];
        for (var i = 0; i < keys.length; i++) store(keys[i], null);
        token = null;
        pending = {};
        current = null;
        finished = false;
        listed = false;
        $("champ-prenom").className = "";
        adapt(null);
        if (socket) socket.close();
        say("erreur", "");
        show("rejoindre");
    };

    var kept = stored("zifrano.resultat");
    if (kept) {
        try {
            showResult(JSON.parse(kept));
        } catch (e) {
            kept = null;
        }
    }
    if (!kept && token) {
        show("attente");
        connect();
    } else if (!kept) {
        connect(); // to be told whether the prénoms are the class's list
    }
})();
